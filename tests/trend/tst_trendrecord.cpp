// This laptop's and the server's records of one transformer as one list:
// each record once, oldest first, this laptop's copy kept.

#include "trend/trendrecord.h"

#include <QtTest>

namespace {

// "a 14/05/2011 10:00 /d/a.kv2" (this laptop: a path) or
// "a 14/05/2011 10:00 #7@pc2" (the server: row 7, sent by pc2); "-" for no
// date or no stamp.
TrendRecord record(const QString &line)
{
    const QStringList f = line.split(QLatin1Char(' '));
    TrendRecord r;
    r.sha256 = f.at(0);
    r.date = QDate::fromString(f.at(1), QStringLiteral("dd/MM/yyyy"));
    r.stamp = QDateTime(QDate(2030, 1, 1), QTime::fromString(f.at(2), QStringLiteral("hh:mm")), Qt::UTC);
    if (f.at(3).startsWith(QLatin1Char('#'))) {
        const QStringList row = f.at(3).mid(1).split(QLatin1Char('@'));
        r.serverId = row.at(0).toLongLong();
        r.laptop = row.at(1);
    } else {
        r.path = f.at(3);
        r.onThisLaptop = true;
    }
    return r;
}

QVector<TrendRecord> records(const QStringList &lines)
{
    QVector<TrendRecord> list;
    for (const QString &s : lines)
        list << record(s);
    return list;
}

// "sha path #id@laptop L" (L on this laptop, S on the server only).
QString shown(const TrendRecord &r)
{
    return QStringLiteral("%1 %2 #%3@%4 %5")
        .arg(r.sha256, r.path)
        .arg(r.serverId)
        .arg(r.laptop, r.onThisLaptop ? QStringLiteral("L") : QStringLiteral("S"));
}

} // namespace

class TestTrendRecord : public QObject
{
    Q_OBJECT

private slots:
    void merge_data();
    void merge();
};

void TestTrendRecord::merge_data()
{
    QTest::addColumn<QStringList>("laptop");
    QTest::addColumn<QStringList>("server");
    QTest::addColumn<QStringList>("expected"); // oldest first

    // A copy of a record in the folder is the same test: the older file stays.
    QTest::newRow("same record twice on this laptop")
        << QStringList {"a 14/05/2011 10:05 /d/copy.kv2", "a 14/05/2011 10:00 /d/a.kv2"} << QStringList {}
        << QStringList {"a /d/a.kv2 #0@ L"};
    QTest::newRow("on this laptop and the server")
        << QStringList {"a 14/05/2011 10:00 /d/a.kv2"}
        << QStringList {"b 02/03/2015 08:00 #8@pc3", "a 14/05/2011 11:00 #7@pc2"}
        << QStringList {"a /d/a.kv2 #7@pc2 L", "b  #8@pc3 S"};
    QTest::newRow("twice on this laptop and on the server")
        << QStringList {"a 14/05/2011 10:05 /d/copy.kv2", "a 14/05/2011 10:00 /d/a.kv2"}
        << QStringList {"a 14/05/2011 11:00 #7@pc2"} << QStringList {"a /d/a.kv2 #7@pc2 L"};
    // One date: by stamp, then by SHA-256, whichever list and order they
    // come in.
    const QStringList sameDay {"c 14/05/2011 09:00 /d/c.kv2", "b 14/05/2011 08:00 /d/b.kv2"};
    const QStringList sameDayServer {"a 14/05/2011 08:00 #3@pc2", "d 14/05/2011 08:00 #4@pc2"};
    const QStringList sameDayOrder {"a  #3@pc2 S", "b /d/b.kv2 #0@ L", "d  #4@pc2 S", "c /d/c.kv2 #0@ L"};
    QTest::newRow("equal dates and stamps") << sameDay << sameDayServer << sameDayOrder;
    QTest::newRow("equal dates and stamps, reversed")
        << QStringList {sameDay.at(1), sameDay.at(0)} << QStringList {sameDayServer.at(1), sameDayServer.at(0)}
        << sameDayOrder;
    QTest::newRow("undated last") << QStringList {"x - 08:00 /d/x.kv2", "y 01/02/2020 08:00 /d/y.kv2"}
                                  << QStringList {"w - 07:00 #5@pc2", "z 31/12/2019 23:00 #6@pc2"}
                                  << QStringList {"z  #6@pc2 S", "y /d/y.kv2 #0@ L", "w  #5@pc2 S", "x /d/x.kv2 #0@ L"};
}

void TestTrendRecord::merge()
{
    QFETCH(QStringList, laptop);
    QFETCH(QStringList, server);
    QFETCH(QStringList, expected);
    QStringList merged;
    for (const TrendRecord &r : mergeTrendRecords(records(laptop), records(server)))
        merged << shown(r);
    QCOMPARE(merged, expected);
}

QTEST_GUILESS_MAIN(TestTrendRecord)
#include "tst_trendrecord.moc"

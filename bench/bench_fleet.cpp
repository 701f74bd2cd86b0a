// The fleet's record server at scale: a private PostgreSQL cluster
// (tools/pgcluster.sh, default durability) filled with generated rows, then
//
//   transformer page: the first page (50 rows) of one transformer's tests,
//                     newest first, through ServerLink::transformerHistory();
//   previous lookup:  the previous-record query alone (EXPLAIN ANALYZE's
//                     execution time: the listed columns, no record file),
//                     and ServerLink::previousRecord() whole, which then
//                     fetches, decompresses and reads the chosen record;
//   search:           the history's server search for a substation's name
//                     (the first 500 rows);
//   upload:           the outbox of realistic records sent by the uploader;
//   submission:       records of about 50 KB, one a transaction, through
//                     kvx2.submit_record() (the server reads and checks each
//                     file) against a plain insert of columns the client read.
//
// Rows: 10 tests per transformer (one a year), 100 laptops, each with a
// realistic record file (six curves of 1000 points, about 180 KB, compressed
// by PostgreSQL). Usage: bench_fleet [rows [points per curve]] (100000 rows
// of 1000 points by default). The queries measured never read the record
// files (kept apart, in the TOAST table): a run with smaller files gives their
// figures at a tenth of the disk and time.

#include "common/dateformat.h"
#include "fleet/outbox.h"
#include "fleet/serverlink.h"
#include "fleet/uploader.h"
#include "records/recordcolumns.h"
#include "history/recordgenerator.h"
#include "history/recordindex.h"
#include "records/recordfile.h"
#include "benchscratch.h"
#include "serverfill.h"
#include "support/pgcluster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlField>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kRealisticPoints = 1000;
constexpr int kTestsPerTransformer = 10;
constexpr int kSamples = 200;

struct Figures
{
    double median = 0;
    double p95 = 0;
};

Figures figures(QVector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[int(ms.size() * 0.95)]};
}

bool pgScript(const char *command, const QString &state, const QStringList &options = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("bash"),
        QStringList {QStringLiteral(KVX2_PGCLUSTER_SCRIPT), QLatin1String(command), state} + options);
    return p.waitForFinished(300000) && p.exitCode() == 0;
}

// An EXPLAIN ANALYZE of one of the program's statements with these values
// (quoted by the driver), printed; the execution time it reports, ms.
double explain(QSqlDatabase db, QString query, const QVariantList &values, bool print = true)
{
    int n = 0;
    while (query.contains(QLatin1Char('?')))
        query.replace(query.indexOf(QLatin1Char('?')), 1, QStringLiteral("$%1").arg(++n));
    QSqlQuery q(db);
    q.exec(QStringLiteral("DEALLOCATE ALL"));
    if (!q.exec(QStringLiteral("PREPARE bench AS ") + query)) {
        std::printf("prepare failed: %s\n", qPrintable(q.lastError().text()));
        return -1;
    }
    QStringList literals;
    for (const QVariant &v : values) {
        QSqlField f(QString(), v.type());
        f.setValue(v);
        literals << db.driver()->formatValue(f);
    }
    double ms = -1;
    if (!q.exec(
            QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) EXECUTE bench (%1)").arg(literals.join(QStringLiteral(", "))))) {
        std::printf("explain failed: %s\n", qPrintable(q.lastError().text()));
        return -1;
    }
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (print)
            std::printf("    %s\n", qPrintable(line));
        if (line.startsWith(QLatin1String("Execution Time:")))
            ms = line.section(QLatin1Char(' '), 2, 2).toDouble();
    }
    return ms;
}

QVariant one(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        std::printf("query failed: %s: %s\n", qPrintable(sql.left(100)), qPrintable(q.lastError().text()));
        return QVariant();
    }
    return q.value(0);
}

// Records of about 50 KB sent one a transaction, through the server's
// function and as a plain insert of the columns the client read, in turns.
void submissionRates(QSqlDatabase db)
{
    constexpr int kRecords = 400;
    constexpr int kPoints = 270; // about 50 KB
    QVector<ServerUpload> uploads;
    for (int i = 0; i < 2 * kRecords; ++i) {
        ServerUpload u;
        QString error;
        const QByteArray bytes = recordToXml(generatedRecord(300000 + i, kPoints));
        if (!ServerUpload::fromBytes(QStringLiteral("s.kv2"), bytes, RatioBasis::LineVoltages, &u, &error))
            return;
        uploads << u;
    }
    QSqlQuery submit(db);
    submit.prepare(QStringLiteral("SELECT kvx2.submit_record(?, 'portable', 's.kv2')"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT INTO kvx2.records (sha256, laptop, file_name, releveur, date_text, test_date, poste, code_gdo, "
        "num_transfo, puissance, fabricant, tension_ht1, fusible, tension_bt, gamme_mesure, couplage, prise, pas, "
        "ucc, tests, verdict, rapport1, rapport2, rapport3, rapport_moyen, poste_key, transfo_key, search_text, "
        "record_xml) VALUES (?, 'portable', 's.kv2', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?) ON CONFLICT (sha256) DO NOTHING"));
    double functionMs = 0;
    double insertMs = 0;
    int failed = 0;
    for (int i = 0; i < kRecords; ++i) {
        const ServerUpload &viaFunction = uploads[2 * i];
        QElapsedTimer timer;
        timer.start();
        submit.addBindValue(viaFunction.bytes);
        failed += submit.exec() ? 0 : 1;
        functionMs += timer.nsecsElapsed() / 1e6;

        const ServerUpload &u = uploads[2 * i + 1];
        const RecordData &r = u.record;
        QString tests;
        for (const RecordData::Verdict v : r.tests)
            tests += QLatin1Char(v == RecordData::Verdict::Pass ? 'P' : v == RecordData::Verdict::Fail ? 'F' : '-');
        // Qt binds a null text as NULL: an empty field is ''.
        const auto text = [](const QString &t) { return QVariant(t.isNull() ? QString(QLatin1String("")) : t); };
        timer.restart();
        for (const QVariant &v : {QVariant(u.sha256), text(r.releveur), text(r.date), QVariant(recordDate(r.date)),
                 text(r.poste), text(r.codeGdo), text(r.numTransfo), text(r.puissance), text(r.fabricant),
                 text(r.tensionHt1), text(r.fusible), text(r.tensionBt), text(r.gamme),
                 text(r.nameplate.vectorGroup), text(r.nameplate.tapPosition), text(r.nameplate.tapStep),
                 text(r.nameplate.uk), text(tests), QVariant(QStringLiteral("P")), QVariant(48.78), QVariant(48.78),
                 QVariant(48.78), QVariant(48.78), QVariant(TransformerKey::fold(r.poste)), QVariant(TransformerKey::fold(r.numTransfo)),
                 QVariant(r.poste.toCaseFolded()), QVariant(u.bytes)})
            insert.addBindValue(v);
        failed += insert.exec() ? 0 : 1;
        insertMs += timer.nsecsElapsed() / 1e6;
    }
    if (failed)
        std::printf("submission: %d statements failed: %s %s\n", failed, qPrintable(submit.lastError().text()),
            qPrintable(insert.lastError().text()));
    std::printf("\nsubmission of %d records of %.0f KB, one a transaction: kvx2.submit_record() %.0f records/s "
                "(%.2f ms each), plain insert %.0f records/s (%.2f ms each)\n",
        kRecords, uploads[0].bytes.size() / 1024.0, kRecords / (functionMs / 1000), functionMs / kRecords,
        kRecords / (insertMs / 1000), insertMs / kRecords);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("usage: bench_fleet [rows (default 100000, at least 1000) [points per curve]]\n");
        return 0;
    }
    const int rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const int transformers = rows / kTestsPerTransformer;
    const int points = argc > 2 ? std::max(10, std::atoi(argv[2])) : kRealisticPoints;

    BenchScratch scratch("kvx2_bench_fleet");
    const QDir dir(scratch.path());
    const QString state = dir.filePath(QStringLiteral("pgcluster.state"));
    scratch.stopClusterAtEnd(QStringLiteral(KVX2_PGCLUSTER_SCRIPT), state);
    // The server as installed: durable commits; room for the fill's WAL.
    if (!pgScript("start", state,
            {QStringLiteral("-c"), QStringLiteral("max_wal_size=8GB"), QStringLiteral("-c"),
                QStringLiteral("shared_buffers=512MB")})) {
        std::printf("cannot start a PostgreSQL cluster\n");
        return 1;
    }
    PgCluster cluster(state);
    if (!cluster.skipReason().isEmpty()) {
        std::printf("skipped: %s\n", qPrintable(cluster.skipReason()));
        return 0;
    }
    const QString database = QStringLiteral("kvx2_bench");
    cluster.usePasswords(dir.filePath(QStringLiteral("pgpass")), {{cluster.superuser(), cluster.password()}});
    if (!cluster.freshDatabase(database))
        return 1;
    ServerLink link(cluster.settings(cluster.superuser(), database));
    if (!link.open()) {
        std::printf("no server: %s\n", qPrintable(link.error()));
        return 1;
    }
    QSqlDatabase db = link.database();

    // One realistic record as the template of every row; its comment holds
    // ten characters that each row replaces by its number, so that every
    // row has bytes and a key of its own.
    RecordData templateRecord = generatedRecord(7, points);
    templateRecord.comment = serverFillMark();
    const QByteArray templateXml = recordToXml(templateRecord);
    std::printf("filling %d rows (%d transformers, %d tests each; records of %.0f KB)...\n", rows, transformers,
        kTestsPerTransformer, templateXml.size() / 1024.0);
    std::fflush(stdout);
    QElapsedTimer fill;
    fill.start();
    const QString fillError = fillServerRecords(db, templateXml, transformers, rows);
    if (!fillError.isEmpty()) {
        std::printf("%s\n", qPrintable(fillError));
        return 1;
    }
    QSqlQuery(db).exec(QStringLiteral("VACUUM ANALYZE kvx2.records"));
    std::printf("filled in %.0f s\n", fill.elapsed() / 1000.0);
    std::printf("sizes: table %s, heap %s, TOAST %s, indexes %s; a record: %d bytes, stored %s bytes\n",
        qPrintable(one(db, QStringLiteral("SELECT pg_size_pretty(pg_total_relation_size('kvx2.records'))")).toString()),
        qPrintable(one(db, QStringLiteral("SELECT pg_size_pretty(pg_relation_size('kvx2.records'))")).toString()),
        qPrintable(one(db,
            QStringLiteral("SELECT pg_size_pretty(pg_total_relation_size(reltoastrelid)) FROM pg_class "
                           "WHERE oid = 'kvx2.records'::regclass"))
                       .toString()),
        qPrintable(one(db, QStringLiteral("SELECT pg_size_pretty(pg_indexes_size('kvx2.records'))")).toString()),
        int(templateXml.size()),
        qPrintable(one(db, QStringLiteral("SELECT pg_column_size(record_xml) FROM kvx2.records LIMIT 1")).toString()));

    QRandomGenerator random(42);
    // A transformer's first page, through the program's own call.
    {
        QVector<double> ms;
        for (int s = 0; s < kSamples; ++s) {
            const int t = int(random.bounded(transformers));
            QVector<ServerRow> found;
            QElapsedTimer timer;
            timer.start();
            link.transformerHistory(
                QStringLiteral("Poste %1").arg(t / 3), QStringLiteral("T%1").arg(t % 3 + 1), 50, &found);
            ms << timer.nsecsElapsed() / 1e6;
            if (found.size() != kTestsPerTransformer)
                std::printf("transformer %d: %d rows\n", t, int(found.size()));
        }
        const Figures f = figures(ms);
        std::printf("\ntransformer page (%d rows): median %.2f ms, p95 %.2f ms (target < 50 ms)\n",
            kTestsPerTransformer, f.median, f.p95);
        explain(db, ServerLink::transformerHistoryQuery(), {QStringLiteral("poste 12"), QStringLiteral("t2"), 50});
    }
    // The previous record: the lookup alone, then the whole call.
    {
        QVector<double> sql;
        QVector<double> whole;
        for (int s = 0; s < kSamples; ++s) {
            const int t = int(random.bounded(transformers));
            RecordData current;
            current.poste = QStringLiteral("Poste %1").arg(t / 3);
            current.numTransfo = QStringLiteral("T%1").arg(t % 3 + 1);
            current.date = QStringLiteral("15/06/2025");
            QElapsedTimer timer;
            timer.start();
            ServerPrevious previous;
            link.previousRecord(current, QString(), &previous);
            whole << timer.nsecsElapsed() / 1e6;
            if (!previous.found)
                std::printf("transformer %d: no previous record\n", t);
        }
        const QDate date(2025, 6, 15);
        for (int s = 0; s < 20; ++s) {
            const int t = int(random.bounded(transformers));
            // The plan printed once; the other runs only give their time.
            sql << explain(db, ServerLink::previousRecordQuery(),
                {QStringLiteral("poste %1").arg(t / 3), QStringLiteral("t%1").arg(t % 3 + 1),
                    QString(QLatin1String("")), date, date, QString(QLatin1String("")), 0},
                s == 0);
        }
        const Figures w = figures(whole);
        const Figures q = figures(sql);
        std::printf("previous lookup: query %.2f ms median, %.2f ms p95 (target < 10 ms); whole call with the "
                    "record read %.2f ms median, %.2f ms p95\n",
            q.median, q.p95, w.median, w.p95);
    }
    // The history's server search.
    {
        QVector<double> ms;
        for (int s = 0; s < 50; ++s) {
            QVector<ServerRow> found;
            QElapsedTimer timer;
            timer.start();
            link.search(QStringLiteral("poste %1").arg(random.bounded(transformers / 3)), {}, 500, &found);
            ms << timer.nsecsElapsed() / 1e6;
        }
        const Figures f = figures(ms);
        std::printf("\nsearch (a substation's name, up to 500 rows): median %.2f ms, p95 %.2f ms\n", f.median, f.p95);
    }
    // The upload rate of the outbox.
    {
        QTemporaryDir folder;
        const QString index = Outbox::pathIn(folder.path());
        constexpr int kUploads = 300;
        qint64 bytes = 0;
        QVector<double> adding;
        for (int i = 0; i < kUploads; ++i) {
            const QString file = folder.filePath(QStringLiteral("u%1.kv2").arg(i));
            writeRecordFile(file, generatedRecord(100000 + i, kRealisticPoints), nullptr);
            bytes += QFileInfo(file).size();
            // What a save adds: the file read back and queued, as the window
            // does it (a connection to the index each time).
            QElapsedTimer timer;
            timer.start();
            Outbox(index).add(file, nullptr);
            adding << timer.nsecsElapsed() / 1e6;
        }
        const Figures a = figures(adding);
        std::printf(
            "\nqueueing a saved record (the save path's share): median %.1f ms, p95 %.1f ms\n", a.median, a.p95);
        QElapsedTimer timer;
        timer.start();
        UploadService service(cluster.settings(cluster.superuser(), database), index, RatioBasis::LineVoltages);
        while (service.state().waiting != 0 && timer.elapsed() < 600000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        const double s = timer.elapsed() / 1000.0;
        std::printf("\nupload: %d records (%.1f MB) in %.1f s: %.0f records/s, %.1f MB/s\n", kUploads, bytes / 1e6, s,
            kUploads / s, bytes / 1e6 / s);
    }
    submissionRates(db);
    return 0;
}

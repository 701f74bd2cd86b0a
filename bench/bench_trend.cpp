// The transformer's file ("Suivi du transformateur…"): what the operator
// waits for between the click and the trend, for a transformer tested 200
// times.
//
//   laptop: a records folder of 20,000 records, 200 of them the transformer's
//           (realistic files: six curves of 1000 points, about 180 KB); the
//           others carry no curves, which the index's listing never reads.
//           FleetTrendSource::laptopRecords() (the index's listing, the
//           transformer's records picked, their SHA-256), mergeTrendRecords()
//           and assessTrend(): cold (the index listed, no SHA-256 kept yet)
//           and warm (a later opening); then the dialog given those tests,
//           until its rows and plot are shown (target < 300 ms).
//   server: a private PostgreSQL cluster (tools/pgcluster.sh) holding 10^6
//           records (or the count given): the bulk filled set-based from one
//           small template record (the transformer's query never reads a
//           record file), the transformer's 200 sent through the program's
//           own upload. ServerLink::transformerHistory() for the transformer
//           (target < 20 ms) with its plan, then the whole server path
//           through FleetTrendSource and the merge with this laptop's.
//
// Usage: bench_trend [rows on the server] (1000000 by default; 0: no server).
// Every folder and the cluster it makes are removed however it ends.

#include "analysis/trend.h"
#include "app/fleettrendsource.h"
#include "common/dateformat.h"
#include "fleet/serverlink.h"
#include "history/recordgenerator.h"
#include "history/recordindex.h"
#include "records/recordfile.h"
#include "benchscratch.h"
#include "serverfill.h"
#include "support/pgcluster.h"
#include "support/scriptedservices.h"
#include "trend/trenddialog.h"
#include "trend/trendrecord.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <time.h>

#include <qwt_plot.h>

namespace {

constexpr int kRecords = 20000;
constexpr int kTests = 200;
constexpr int kPoints = 1000;
constexpr int kTestsPerTransformer = 10;
constexpr double kThreshold = 0.5;
const char kPoste[] = "Poste Suivi";
const char kTransfo[] = "T1";

struct Figures
{
    double median = 0;
    double p95 = 0;
};

Figures figures(QVector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(int(ms.size()) - 1, int(ms.size() * 0.95))]};
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// What the bench makes: removed, and its cluster stopped, however the run ends.
BenchScratch *g_scratch = nullptr;
QString g_folder;

// The transformer's test i (oldest first): a test every 18 days or so, the
// tap moved now and then, one in 25 without vector group (not assessed),
// the second phase drifting slowly upwards.
RecordData transformerTest(int i)
{
    RecordData r = generatedRecord(i, 0);
    r.poste = QLatin1String(kPoste);
    r.numTransfo = QLatin1String(kTransfo);
    r.date = recordDateText(QDate(2012, 1, 1).addDays(i * 18));
    const int tap = (i / 40) % 3 - 1;
    r.nameplate = {i % 25 == 3 ? QString() : QStringLiteral("Dyn11"), QString::number(tap), QStringLiteral("2.5"),
        QStringLiteral("4")};
    const double nominal = 20000.0 * (1 + tap * 0.025) / 410.0;
    const QString usual = QString::number(nominal * (1 + 0.0004 * ((i % 7) - 3) / 3.0), 'f', 3);
    const QString drifting = QString::number(nominal * (1 + 0.00005 * i), 'f', 3);
    r.ratios = {usual, drifting, usual, usual};
    return r;
}

QByteArray withCurves(const QByteArray &bytes, const QByteArray &graph)
{
    QByteArray full = bytes;
    const int from = full.indexOf("<graph");
    const int to = full.indexOf("</graph>");
    if (from < 0 || to < 0)
        qFatal("no graph section");
    full.replace(from, to + 8 - from, graph);
    return full;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void generateFolder(const QString &folder)
{
    QElapsedTimer t;
    t.start();
    QDir().mkpath(folder);
    const QByteArray full = recordToXml(generatedRecord(0, kPoints));
    const QByteArray graph = full.mid(full.indexOf("<graph"), full.indexOf("</graph>") + 8 - full.indexOf("<graph"));
    // The transformer's tests spread among the others, as saved over years.
    const int every = kRecords / kTests;
    for (int i = 0; i < kRecords; ++i) {
        const QString path = folder + QStringLiteral("/rec_%1.kv2").arg(i, 5, 10, QLatin1Char('0'));
        if (i % every == 0)
            writeFile(path, withCurves(recordToXml(transformerTest(i / every)), graph));
        else
            writeFile(path, recordToXml(generatedRecord(i, 0)));
    }
    std::printf("generated %d records, %d of them the transformer's, in %.1f s\n", kRecords, kTests,
        double(t.elapsed()) / 1000.0);
}

struct Trend
{
    QVector<TrendRecord> records;
    QVector<TrendPoint> points;
    double laptopMs = 0;
    double mergeMs = 0;
    double assessMs = 0;
};

Trend buildTrend(FleetTrendSource &source, const QVector<TrendRecord> &server)
{
    const TransformerKey key = TransformerKey::of(transformerTest(0));
    Trend trend;
    QElapsedTimer t;
    t.start();
    const QVector<TrendRecord> laptop = source.laptopRecords(key);
    trend.laptopMs = msSince(t);
    t.restart();
    trend.records = mergeTrendRecords(laptop, server);
    trend.mergeMs = msSince(t);
    t.restart();
    QVector<RecordData> tests;
    tests.reserve(trend.records.size());
    for (const TrendRecord &r : qAsConst(trend.records))
        tests << r.summary;
    trend.points = assessTrend(tests, RatioBasis::LineVoltages, kThreshold);
    trend.assessMs = msSince(t);
    return trend;
}

/// trend's tests as they were found, handed to the dialog at once: the
/// dialog's own time, apart from the listing timed above.
class FoundTests : public TrendSource
{
public:
    explicit FoundTests(const QVector<TrendRecord> &records)
        : m_records(records)
    { }
    QVector<TrendRecord> laptopRecords(const TransformerKey &) override { return m_records; }
    bool hasServer() const override { return false; }
    void serverRecords(const TransformerKey &, const Found &) override { }
    void fetch(qint64, const Fetched &) override { }

private:
    QVector<TrendRecord> m_records;
};

// The transformer's file's dialog, its rows and plot shown for trend (merged
// again, assessed, its table, plot and grid filled and painted): its time in
// ms.
double showDialog(const Trend &trend)
{
    FoundTests source(trend.records);
    ScriptedUiServices services;
    const RecordData first = transformerTest(0);
    QElapsedTimer t;
    t.start();
    TrendDialog dialog(source, services, first.poste, first.numTransfo, {});
    dialog.start();
    dialog.show();
    for (QWidget *shown : {static_cast<QWidget *>(dialog.findChild<QTableWidget *>(QStringLiteral("suiviTable"))),
             static_cast<QWidget *>(dialog.findChild<QwtPlot *>(QStringLiteral("suiviPlot")))})
        shown->repaint();
    const double ms = msSince(t);
    if (dialog.findChild<QTableWidget *>(QStringLiteral("suiviTable"))->rowCount() != trend.records.size())
        qFatal("the dialog shows %d rows, not %d",
            dialog.findChild<QTableWidget *>(QStringLiteral("suiviTable"))->rowCount(), int(trend.records.size()));
    return ms;
}

void printTrend(const char *what, const QVector<Trend> &runs)
{
    QVector<double> laptop;
    QVector<double> merge;
    QVector<double> assess;
    QVector<double> total;
    QVector<double> dialog;
    for (const Trend &t : runs) {
        laptop << t.laptopMs;
        merge << t.mergeMs;
        assess << t.assessMs;
        total << t.laptopMs + t.mergeMs + t.assessMs;
        const double shown = showDialog(t);
        if (shown >= 0)
            dialog << shown;
    }
    const Trend &last = runs.last();
    int drifts = 0;
    for (const TrendPoint &p : last.points)
        drifts += p.drift ? 1 : 0;
    std::printf("%s (%d runs, %d tests, %d drifts): total median %.1f ms, p95 %.1f ms = laptopRecords %.1f + merge "
                "%.2f + assessTrend %.2f (medians)\n",
        what, int(runs.size()), int(last.records.size()), drifts, figures(total).median, figures(total).p95,
        figures(laptop).median, figures(merge).median, figures(assess).median);
    if (!dialog.isEmpty())
        std::printf("    dialog rows and plot shown: median %.1f ms\n", figures(dialog).median);
}

void dropHashes(const QString &folder)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(folder + QLatin1Char('/') + QLatin1String(RecordIndex::kFileName));
        QSqlQuery q(db);
        if (!db.open() || !q.exec(QStringLiteral("DROP TABLE IF EXISTS record_hashes")))
            qFatal("cannot drop the hashes");
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}

QVector<TrendRecord> benchLaptop(const QString &folder, const QString &keep)
{
    generateFolder(folder);
    FleetTrendSource source(folder, ServerSettings(), keep);
    QElapsedTimer t;
    t.start();
    const Trend first = buildTrend(source, {});
    std::printf("\nfirst opening (no index beside the records, no SHA-256 kept): %.0f ms\n", msSince(t));
    if (first.records.size() != kTests)
        std::printf("    the transformer has %d tests, not %d\n", int(first.records.size()), kTests);
    QVector<Trend> cold;
    for (int i = 0; i < 5; ++i) {
        dropHashes(folder);
        cold << buildTrend(source, {});
    }
    printTrend("cold (listing indexed, SHA-256 not kept)", cold);
    QVector<Trend> warm;
    for (int i = 0; i < 20; ++i)
        warm << buildTrend(source, {});
    printTrend("warm (a later opening)", warm);
    QVector<double> listing;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        RecordIndex(folder).refresh();
        listing << msSince(t);
    }
    std::printf("    of which the index's listing of the %d records (RecordIndex::refresh()) alone: median %.1f ms\n",
        kRecords, figures(listing).median);
    return source.laptopRecords(TransformerKey::of(transformerTest(0)));
}

// One of the program's statements under EXPLAIN (ANALYZE, BUFFERS), printed.
void explain(QSqlDatabase db, QString query, const QVariantList &values)
{
    int n = 0;
    while (query.contains(QLatin1Char('?')))
        query.replace(query.indexOf(QLatin1Char('?')), 1, QStringLiteral("$%1").arg(++n));
    QSqlQuery q(db);
    q.exec(QStringLiteral("DEALLOCATE ALL"));
    if (!q.exec(QStringLiteral("PREPARE bench AS ") + query)) {
        std::printf("prepare failed: %s\n", qPrintable(q.lastError().text()));
        return;
    }
    QStringList literals;
    for (const QVariant &v : values) {
        QSqlField f(QString(), v.type());
        f.setValue(v);
        literals << db.driver()->formatValue(f);
    }
    if (!q.exec(
            QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) EXECUTE bench (%1)").arg(literals.join(QStringLiteral(", ")))))
        std::printf("explain failed: %s\n", qPrintable(q.lastError().text()));
    while (q.next())
        std::printf("    %s\n", qPrintable(q.value(0).toString()));
}

// rows - kTests records of other transformers (kTestsPerTransformer each),
// in one statement, from one small template record whose comment each row
// replaces by its number (so every row has bytes and a key of its own).
bool fillBulk(QSqlDatabase db, int rows)
{
    RecordData templateRecord = generatedRecord(7, 0);
    templateRecord.comment = serverFillMark();
    const int bulk = rows - kTests;
    const QString error
        = fillServerRecords(db, recordToXml(templateRecord), std::max(1, bulk / kTestsPerTransformer), bulk);
    if (!error.isEmpty())
        std::printf("%s\n", qPrintable(error));
    return error.isEmpty();
}

// The transformer's tests of this laptop, sent as the uploader sends them.
bool uploadTests(ServerLink &link, const QVector<TrendRecord> &laptop)
{
    QVector<ServerUpload> batch;
    for (const TrendRecord &r : laptop) {
        QFile f(r.path);
        ServerUpload u;
        QString error;
        if (!f.open(QIODevice::ReadOnly)
            || !ServerUpload::fromBytes(
                QFileInfo(r.path).fileName(), f.readAll(), RatioBasis::LineVoltages, &u, &error))
            return false;
        batch << u;
        if (batch.size() == 50 || &r == &laptop.last()) {
            if (!link.insert(batch))
                return false;
            batch.clear();
        }
    }
    return true;
}

// This thread's processor time, ms: the client's share, whatever else the
// machine runs.
double cpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The statement alone, its rows fetched but not read into records.
double rawQueryMs(QSqlDatabase db)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(ServerLink::transformerHistoryQuery());
    q.addBindValue(TransformerKey::fold(QLatin1String(kPoste)));
    q.addBindValue(TransformerKey::fold(QLatin1String(kTransfo)));
    q.addBindValue(FleetTrendSource::kServerLimit);
    q.exec();
    while (q.next()) { }
    return msSince(t);
}

void timeServerQuery(ServerLink &link)
{
    QVector<double> ms;
    QVector<double> cpu;
    QVector<double> raw;
    int found = 0;
    for (int s = 0; s < 50; ++s) {
        QVector<ServerRow> rows;
        QElapsedTimer t;
        t.start();
        const double cpuStart = cpuMs();
        link.transformerHistory(QLatin1String(kPoste), QLatin1String(kTransfo), FleetTrendSource::kServerLimit, &rows);
        cpu << cpuMs() - cpuStart;
        ms << msSince(t);
        found = rows.size();
        raw << rawQueryMs(link.database());
    }
    const Figures f = figures(ms);
    std::printf("\ntransformer's rows (%d rows, with the ratios): median %.2f ms, p95 %.2f ms (target < 20 ms); "
                "the client's processor time %.2f ms (median); the statement alone, rows fetched unread, %.2f ms\n",
        found, f.median, f.p95, figures(cpu).median, figures(raw).median);
    explain(link.database(), ServerLink::transformerHistoryQuery(),
        {TransformerKey::fold(QLatin1String(kPoste)), TransformerKey::fold(QLatin1String(kTransfo)),
            FleetTrendSource::kServerLimit});
}

// The whole server path as the dialog takes it: asked on the server's
// threads, answered on this one, merged with this laptop's and assessed.
void timeServerPath(const QString &folder, const QString &keep, const ServerSettings &settings)
{
    FleetTrendSource source(folder, settings, keep);
    const TransformerKey key = TransformerKey::of(transformerTest(0));
    QVector<double> answer;
    QVector<Trend> runs;
    for (int s = 0; s < 10; ++s) {
        QVector<TrendRecord> server;
        QEventLoop loop;
        QElapsedTimer t;
        t.start();
        source.serverRecords(key, [&](const QVector<TrendRecord> &records, const QString &problem) {
            if (!problem.isEmpty())
                std::printf("server: %s\n", qPrintable(problem));
            server = records;
            loop.quit();
        });
        loop.exec();
        answer << msSince(t);
        runs << buildTrend(source, server);
    }
    const Figures a = figures(answer);
    std::printf("\nserverRecords() answered (connection included): median %.1f ms, p95 %.1f ms\n", a.median, a.p95);
    printTrend("with the server's rows merged", runs);
}

bool pgScript(const char *command, const QString &state, const QStringList &options = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("bash"),
        QStringList {QStringLiteral(KVX2_PGCLUSTER_SCRIPT), QLatin1String(command), state} + options);
    return p.waitForFinished(300000) && p.exitCode() == 0;
}

int benchServer(int rows, const QString &folder, const QString &keep, const QVector<TrendRecord> &laptop)
{
    const QString clusterState = g_folder + QStringLiteral("/pgcluster.state");
    g_scratch->stopClusterAtEnd(QStringLiteral(KVX2_PGCLUSTER_SCRIPT), clusterState);
    if (!pgScript("start", clusterState,
            {QStringLiteral("-c"), QStringLiteral("max_wal_size=8GB"), QStringLiteral("-c"),
                QStringLiteral("shared_buffers=512MB")})) {
        std::printf("cannot start a PostgreSQL cluster\n");
        return 1;
    }
    PgCluster cluster(clusterState);
    if (!cluster.skipReason().isEmpty()) {
        std::printf("server skipped: %s\n", qPrintable(cluster.skipReason()));
        return 0;
    }
    const QString database = QStringLiteral("kvx2_bench");
    cluster.usePasswords(g_folder + QStringLiteral("/pgpass"), {{cluster.superuser(), cluster.password()}});
    if (!cluster.freshDatabase(database))
        return 1;
    const ServerSettings settings = cluster.settings(cluster.superuser(), database);
    ServerLink link(settings);
    if (!link.open()) {
        std::printf("no server: %s\n", qPrintable(link.error()));
        return 1;
    }
    std::printf("\nfilling the server with %d records...\n", rows);
    std::fflush(stdout);
    QElapsedTimer fill;
    fill.start();
    if (!fillBulk(link.database(), rows) || !uploadTests(link, laptop)) {
        std::printf("fill failed: %s\n", qPrintable(link.error()));
        return 1;
    }
    QSqlQuery(link.database()).exec(QStringLiteral("VACUUM ANALYZE kvx2.records"));
    std::printf("filled in %.0f s\n", fill.elapsed() / 1000.0);
    timeServerQuery(link);
    link.close();
    timeServerPath(folder, keep, settings);
    return 0;
}

// The machine's load: the figures are wall times on shared processors.
void printLoad()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (f.open(QIODevice::ReadOnly))
        std::printf("load average: %s", f.readLine().constData());
}

} // namespace

int main(int argc, char **argv)
{
    const QString arg = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
        std::printf("usage: bench_trend [rows on the server]  (default 1000000; 0: this laptop only)\n");
        return 0;
    }
    const int rows = arg.isEmpty() ? 1000000 : arg.toInt();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchScratch scratch("kvx2_bench_trend");
    g_scratch = &scratch;
    g_folder = scratch.path();

    const QString folder = g_folder + QStringLiteral("/Data");
    const QString keep = g_folder + QStringLiteral("/Serveur");
    printLoad();
    const QVector<TrendRecord> laptop = benchLaptop(folder, keep);
    const int status = rows > kTests ? benchServer(rows, folder, keep, laptop) : 0;
    printLoad();
    return status;
}

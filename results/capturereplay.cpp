#include "capturereplay.h"

#include "common/uiservices.h"
#include "logging.h"
#include "protocol/cmdparser.h"
#include "protocol/lineframer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>

#include <algorithm>
#include <memory>

CaptureReplay::CaptureReplay(CmdParser *parser, UiServices *services, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_parser(parser)
    , m_services(services)
    , m_window(window)
{ }

QString CaptureReplay::replayFromChooser(QWidget *parent, const QString &dir)
{
    const QString fileName = m_services->getOpenFileName(parent, QCoreApplication::translate("MainWindow", "Ouvrir"),
        dir, QCoreApplication::translate("MainWindow", "Fichiers debug (*.txt)"));
    if (fileName.isEmpty())
        return QString();
    qCDebug(lcResults) << "replayFromChooser():" << fileName;
    const auto tell = [&](const QString &why) {
        m_services->critical(parent, QCoreApplication::translate("MainWindow", "Erreur"),
            QCoreApplication::translate("MainWindow", "Impossible de lire le fichier %1 :\n%2").arg(fileName, why));
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        tell(file.errorString());
        return QString();
    }
    QString error;
    if (!replay(file, &error))
        tell(error);
    return fileName;
}

bool CaptureReplay::replay(QIODevice &source, QString *error)
{
    m_running = true;
    m_lines = 0;
    emit replayRunning(true);
    m_parser->clearAnswers();

    // A long day's capture takes a while: show how far it got, and let the
    // window repaint between chunks.
    std::unique_ptr<QProgressDialog> progress;
    const qint64 total = source.isSequential() ? 0 : source.size() - source.pos();
    if (total > m_pacing.progressFromBytes) {
        progress = std::make_unique<QProgressDialog>(
            QCoreApplication::translate("MainWindow", "Lecture du fichier debug..."),
            QCoreApplication::translate("MainWindow", "Annuler"), 0, 1000, m_window);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setValue(0);
    }

    // Every CR, LF or CRLF ends a line: a capture saved with the instrument's
    // own CR framing replays line by line, and a CR inside a text line makes
    // two instrument lines. Each line goes to the parser without its double
    // quotes (the debug output quotes strings) and with one CR, as on the wire.
    LineFramer framer(LineFramer::LineEnd::AnyTextLineEnd);
    const auto parse = [this](const QByteArrayList &lines) {
        for (const QByteArray &line : lines)
            m_parser->parseLine(line);
        m_lines += lines.size();
    };
    QByteArray buffer(int(std::max<qint64>(1, m_pacing.chunkBytes)), Qt::Uninitialized);
    qint64 done = 0;
    bool ended = false;
    bool failed = false;
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    for (;;) {
        const qint64 got = source.read(buffer.data(), buffer.size());
        if (got < 0) {
            failed = true;
            if (error)
                *error = source.errorString();
            break;
        }
        if (got == 0) {
            ended = true;
            break;
        }
        done += got;
        char *const end = std::remove(buffer.data(), buffer.data() + got, '"');
        const qint64 droppedBefore = framer.droppedLines();
        parse(framer.feed(buffer.constData(), int(end - buffer.constData())));
        if (framer.droppedLines() != droppedBefore)
            qCDebug(lcResults) << "replay():" << framer.droppedLines() - droppedBefore << "line(s) longer than"
                               << LineFramer::kMaxLine << "bytes dropped";
        if (progress && sinceRepaint.elapsed() >= m_pacing.repaintMs) {
            progress->setValue(int(std::min<qint64>(done, total) * 1000 / total));
            QCoreApplication::processEvents();
            sinceRepaint.restart();
            if (progress->wasCanceled())
                break;
        }
    }
    // At the end of the file the last line may lack its line end. After a
    // cancel or a failed read, the line under way was cut short: a fragment
    // of a ratio or a point line would read as another value, so it goes.
    if (ended)
        parse(framer.finish());
    qCDebug(lcResults) << "replay():" << m_lines << "lines," << done << "bytes" << (failed ? "then a read error" : "");
    progress.reset();
    m_running = false;
    emit replayRunning(false);
    return !failed;
}

#pragma once

#include <QObject>
#include <QString>

class CmdParser;
class QIODevice;
class QWidget;
class UiServices;

/// Replays a capture file: a text file of the instrument's lines, read in
/// chunks and cut into lines by the same LineFramer as the live link's bytes,
/// each line handed to the parser as if the instrument had sent it. Whatever
/// the parser's signals drive (the results panel) cannot tell the two apart.
///
/// A long capture shows a progress window with a cancel button and lets the
/// window repaint meanwhile; a short one runs in one go.
class CaptureReplay : public QObject
{
    Q_OBJECT

public:
    /// How a replay reads and how often it lets the window run.
    struct Pacing
    {
        qint64 chunkBytes = 64 << 10; ///< read at a time
        qint64 progressFromBytes = 4 << 20; ///< larger files get a progress window
        qint64 repaintMs = 50; ///< with it, the window runs at least this often
    };

    /// window: the parent of the progress window.
    CaptureReplay(CmdParser *parser, UiServices *services, QWidget *window, QObject *parent = nullptr);

    void setPacing(const Pacing &pacing) { m_pacing = pacing; }

    /// Asks for a capture file in dir and replays it: the file replayed, or
    /// empty when nothing of it reached the parser (chooser cancelled, file
    /// unreadable). A file that fails part-way is named: what came before the
    /// failure is shown. Every failure is told to the operator.
    QString replayFromChooser(QWidget *parent, const QString &dir);
    /// Replays source from its current position to its end, or until the
    /// operator cancels (not a failure). False when a read fails, with the
    /// reason in error; the lines read before it were replayed.
    bool replay(QIODevice &source, QString *error = nullptr);

    bool isRunning() const { return m_running; }
    /// Lines the last replay handed to the parser.
    qint64 linesReplayed() const { return m_lines; }

signals:
    void replayRunning(bool running);

private:
    CmdParser *m_parser;
    UiServices *m_services;
    QWidget *m_window;
    Pacing m_pacing;
    bool m_running = false;
    qint64 m_lines = 0;
};

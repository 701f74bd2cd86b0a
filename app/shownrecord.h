#pragma once

#include <QObject>
#include <QString>

/// What the window shows and where it came from: nothing yet (a new record
/// being typed), a live test sent by the instrument, a record file, one of the
/// instrument's stored records, or a replayed capture. It keeps the file the
/// record was opened from or last saved to, and whether what is shown has
/// been saved since it arrived.
///
/// The window's title, its record actions and the "unsaved data" questions
/// follow changed() and nothing else.
class ShownRecord : public QObject
{
    Q_OBJECT

public:
    enum class Origin {
        New, ///< no results: the form alone, as at start-up or after "Nouveau"
        LiveTest, ///< sent by the instrument during a test sequence
        File, ///< opened from a record file
        Download, ///< one of the instrument's stored records
        Replay, ///< a capture file pushed through the parser
    };

    explicit ShownRecord(QObject *parent = nullptr);

    Origin origin() const { return m_origin; }
    /// The record file it was opened from or saved to; empty otherwise.
    QString file() const { return m_file; }
    /// The instrument's slot (1 to 10) of a downloaded record.
    int slot() const { return m_slot; }
    /// The capture file of a replay.
    QString capture() const { return m_capture; }
    /// Written to file() since it was shown (an opened file counts as saved).
    bool isSaved() const { return m_saved; }

    /// Results are shown: printing, the exports, comparing and saving apply.
    bool hasResults() const { return m_origin != Origin::New; }
    /// Leaving it would lose what only the instrument had: a received test
    /// or stored record that was not saved. A replay can be replayed again.
    bool hasUnsavedData() const
    {
        return !m_saved && !m_declined && (m_origin == Origin::LiveTest || m_origin == Origin::Download);
    }
    /// The window title for program: "program - what is shown".
    QString title(const QString &program) const;

    void setNew();
    void setLiveTest();
    void setOpened(const QString &file);
    void setDownloaded(int slot);
    void setReplayed(const QString &capture);
    /// Written to file: it is now that file's record, whatever it came from.
    void setSaved(const QString &file);
    /// The operator chose not to save it and went on (its copy in the
    /// instrument was erased): leaving it no longer asks.
    void declineSaving();

signals:
    void changed();

private:
    void set(Origin origin, const QString &file, bool saved, int slot = 0, const QString &capture = QString());

    Origin m_origin = Origin::New;
    QString m_file;
    QString m_capture;
    int m_slot = 0;
    bool m_saved = true;
    bool m_declined = false;
};

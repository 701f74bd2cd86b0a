#pragma once

#include "records/recorddata.h"
#include "shownrecord.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class UiServices;

/// What the record flow reads and changes in the window: the form, the
/// analysis inputs, the results and the comparison drawn over them.
class RecordView
{
public:
    virtual ~RecordView() = default;
    /// The record shown, as a save writes it.
    virtual RecordData record() const = 0;
    /// The captions of the fields a save needs that are empty.
    virtual QStringList missingFields() const = 0;
    /// The file name a save proposes.
    virtual QString proposedFileName() const = 0;
    /// Empties the identification, the analysis inputs and the results; the
    /// date becomes today's when today is true.
    virtual void clear(bool today) = 0;
    virtual void show(const RecordData &record) = 0;
    virtual void clearComparison() = 0;
};

/// Every change of what the window shows: new, a live test starting, a
/// download, an open, a replay, a save, an erase. It asks the one question
/// about unsaved data, sets the ShownRecord and takes the comparison away
/// when another record comes.
class RecordFlow : public QObject
{
    Q_OBJECT

public:
    /// parent: the window, parent of every box and file chooser.
    RecordFlow(RecordView &view, UiServices &services, const QString &recordsFolder, QWidget *parent);

    const ShownRecord &shown() const { return m_shown; }

    /// Asks about a received record that was not saved before it goes: true
    /// when it may go (nothing to lose, saved now, or not to be saved).
    bool mayReplace();

    /// "Nouveau": the form empty, today's date, no results.
    bool newRecord();
    /// Lets the operator choose a record file and shows it.
    void openChosen();
    /// Asks first, then shows the record of fileName.
    void replaceWith(const QString &fileName);
    /// Shows the record of fileName without asking; false, the operator told,
    /// when it cannot be read.
    bool open(const QString &fileName);
    /// Asks first, then runs a capture replay: run returns the capture file
    /// replayed, empty when none was.
    void replay(const std::function<QString()> &run);
    /// Asks first, then runs a download: run returns true when a record
    /// arrived. recordRequested() and recordsErased() come from inside it.
    void download(const std::function<bool()> &run);
    /// The stored record in slot is being asked for: what was shown goes.
    void recordRequested(int slot);
    /// The instrument's records were erased after the operator chose not to
    /// save the one shown: leaving it no longer asks.
    void recordsErased();
    /// The instrument started sending a transfer; outside a download or a
    /// replay that is a live test.
    void transferStarted();
    /// The instrument finished sending a record.
    void recordReceived();

    /// Saves the record shown, asking for the file name: the name written,
    /// or empty when nothing was (form incomplete, cancelled, or the file
    /// could not be written; the operator has been told).
    QString save();

signals:
    /// record was written to fileName; it is now the record shown.
    void saved(const QString &fileName, const RecordData &record);

private:
    enum class Source { Live, Download, Replay };

    RecordView &m_view;
    UiServices &m_services;
    QString m_recordsFolder;
    QWidget *m_parent;
    ShownRecord m_shown;
    /// What the parser's transfers are: a live test unless a download or a
    /// replay runs.
    Source m_source = Source::Live;
    int m_requestedSlot = 0;
};

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>


class InstrumentLink;
class QWidget;
class UiServices;
namespace kvx2cmd {
struct Command;
}

/// Work on the instrument beyond a live test, one operation per object:
/// bringing one of its ten stored records into the window, erasing them, and
/// changing its four settings (power-off delay, start-up range, battery type,
/// short-circuit patch).
///
/// Every step is a synchronous exchange on the link; the operator chooses in
/// modal dialogs run through the UiServices and is told through its boxes.
/// What the window shows is the window's: this class tells it through
/// signals and return values.
class InstrumentMaintenance : public QObject
{
    Q_OBJECT

public:
    /// parent: the window, parent of every dialog and box.
    InstrumentMaintenance(InstrumentLink &link, UiServices *services, QWidget *parent);
    ~InstrumentMaintenance() override;

    /// Asks the instrument for its record number, lets the operator choose,
    /// then downloads the chosen record or erases them all. True when a record
    /// arrived complete; the operator has been told of any failure.
    bool downloadRecord();
    /// Shows the record selection numbered from newest: the choice (1 to
    /// RecordChoiceDialog::kNoChoice), or -1 when the dialog was closed.
    int chooseRecord(int newest);
    /// Requests the k-th most recent record and waits for it. True only when
    /// a transfer started after the request and was closed by its end line.
    bool requestRecord(int k);

    void changePowerOffDelay();
    void changeStartRange();
    /// batteries: the battery entries of the configuration.
    void changeBatteryType(const QStringList &batteries);
    void patchShortCircuit();

signals:
    /// Record k (1 is the newest), kept in the instrument's slot (1 to 10) as
    /// the selection showed it, is about to be requested: from here on the
    /// results shown are the ones that arrive.
    void recordRequested(int k, int slot);
    /// The instrument confirmed that its records are erased.
    void recordsErased();

private:
    void eraseRecords();
    /// Reads the instrument's parameters; when they do not come, tells the
    /// operator under title.
    bool readParamsOrTell(int flag, const QString &label, const QString &title);
    /// An exchange whose answer did not come is told to the operator.
    bool exchangeOrTell(const kvx2cmd::Command &command, const QString &text, const QString &label);
    bool saveParams();
    void tellNoAnswer();
    void confirm(const QString &text);

    InstrumentLink &m_link;
    /// The newest record's number, as the instrument last gave it.
    int m_newestRecord = 0;
    UiServices *m_services;
    QWidget *m_parent;
};

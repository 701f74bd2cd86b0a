#include "instrumentmaintenance.h"

#include "batterydialog.h"
#include "common/uiservices.h"
#include "cutoffdialog.h"
#include "logging.h"
#include "patchdialog.h"
#include "protocol/commands.h"
#include "recordchoicedialog.h"
#include "serial/instrumentlink.h"
#include "startrangedialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>

Q_LOGGING_CATEGORY(lcMaintenance, "kvx2.maintenance", KVX2_LOG_LEVEL)

namespace {

// Both fields as text: QString::arg() given two ints would take the second
// for a field width.
QString paramWrite(const kvx2cmd::Command &write, int position, int value)
{
    return write.format(QString::number(position), QString::number(value));
}

} // namespace

InstrumentMaintenance::InstrumentMaintenance(InstrumentLink &link, UiServices *services, QWidget *parent)
    : m_link(link)
    , m_services(services)
    , m_parent(parent)
{ }

InstrumentMaintenance::~InstrumentMaintenance() = default;

// ---- Stored records ----

bool InstrumentMaintenance::downloadRecord()
{
    qCDebug(lcMaintenance) << "downloadRecord";
    // Without an answer the selection is still offered, numbered from 0: the
    // record number only changes the captions, never what is requested.
    m_newestRecord = 0;
    if (m_link.exchange(
            kvx2cmd::kRecordNumber, kvx2cmd::kRecordNumber.format(), QStringLiteral("recherhe pos num enreg")))
        m_newestRecord = m_link.recordNumber();

    const int choice = chooseRecord(m_newestRecord);
    if (choice == RecordChoiceDialog::kEraseAll) {
        eraseRecords();
        return false;
    }
    if (choice < 1 || choice > RecordChoiceDialog::kRecords) {
        qCDebug(lcMaintenance) << "No record has been selected.";
        return false;
    }
    if (requestRecord(choice))
        return true;
    tellNoAnswer();
    return false;
}

int InstrumentMaintenance::chooseRecord(int newest)
{
    RecordChoiceDialog dialog(m_parent);
    dialog.setNewestRecord(newest);
    if (m_services->runDialog(&dialog) != QDialog::Accepted)
        return -1;
    return dialog.choice();
}

bool InstrumentMaintenance::requestRecord(int k)
{
    emit recordRequested(k, RecordChoiceDialog::slotOf(m_newestRecord, k));

    // Any end line raises the end flag, transfer or not. The record counts as
    // arrived only when a transfer opened after the request and was closed:
    // an end line of a live test that was running when the request left, or
    // one behind a garbled start line, is not the record.
    CmdParser &parser = m_link.parser();
    bool started = false;
    bool ended = false;
    const QMetaObject::Connection onStart = connect(&parser, &CmdParser::cmdDebReceived, this, [&] {
        started = true;
        ended = false;
    });
    const QMetaObject::Connection onEnd = connect(&parser, &CmdParser::CmdEndReceived, this, [&] {
        if (started)
            ended = true;
    });
    const auto disconnectWatch = qScopeGuard([&] {
        disconnect(onStart);
        disconnect(onEnd);
    });

    const kvx2cmd::Command &command = kvx2cmd::kRecordDownload;
    const QString label = QStringLiteral("recup eeprom num enreg ");
    QElapsedTimer elapsed;
    elapsed.start();
    bool answered = m_link.exchange(command, command.format(k), label);
    // Such a foreign end line ends the wait early: the record may still come,
    // so wait on, within the same time (a poll lasts at least 1 ms).
    while (answered && !ended) {
        const int left = command.polls - int(elapsed.elapsed());
        if (left <= 0)
            break;
        qCDebug(lcMaintenance) << "requestRecord: an end line closed no transfer of ours, waiting" << left;
        answered = m_link.exchange(command.within(left), QString(), label);
    }
    return ended;
}

void InstrumentMaintenance::eraseRecords()
{
    const QMessageBox::StandardButton answer
        = m_services->askWarning(m_parent, QCoreApplication::translate("MainWindow", "Effacement des enregistrements"),
            QCoreApplication::translate(
                "MainWindow", "Etes vous sur de supprimer tous les enregistrements du KELVORANTE2 ?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    if (exchangeOrTell(
            kvx2cmd::kRecordErase, kvx2cmd::kRecordErase.format(), QStringLiteral("Effacement enregistrement")))
        emit recordsErased();
}

// ---- Instrument settings ----

void InstrumentMaintenance::changePowerOffDelay()
{
    const QString label = QStringLiteral("pos_param_tempscut");
    if (!readParamsOrTell(REP_FALIM_TEMPS, label, QCoreApplication::translate("MainWindow", "Temps de coupure")))
        return;
    CutoffDialog dialog(m_parent);
    dialog.setDelay(m_link.instrumentSettings().powerOffDelay);
    if (m_services->runDialog(&dialog) != QDialog::Accepted)
        return;
    // Closed as accepted without taking a delay (not through OK): nothing to write.
    const int seconds = dialog.delay();
    if (seconds < CutoffDialog::kDelays[0])
        return;
    const kvx2cmd::Command &write = kvx2cmd::kParamPowerOff;
    if (!exchangeOrTell(write, paramWrite(write, kvx2cmd::kPosPowerOff, seconds), label) || !saveParams())
        return;
    confirm(QCoreApplication::translate("MainWindow", "Temps de coupure %1 s")
                .arg(m_link.instrumentSettings().powerOffDelay));
}

void InstrumentMaintenance::changeStartRange()
{
    const QString label = QStringLiteral("pos_param_gamme");
    if (!readParamsOrTell(REP_TYPE_DEMARRAGE_GAMME, label,
            QCoreApplication::translate("MainWindow", "Choix de la gamme au demarrage")))
        return;
    StartRangeDialog dialog(m_parent);
    dialog.setRange(m_link.instrumentSettings().startRange);
    if (m_services->runDialog(&dialog) != QDialog::Accepted)
        return;
    const int code = dialog.choice();
    if (code < 0)
        return;
    // Unlike the other settings, no EEPROM save follows this one.
    const kvx2cmd::Command &write = kvx2cmd::kParamStartRange;
    if (!exchangeOrTell(write, paramWrite(write, kvx2cmd::kPosStartRange, code), label))
        return;
    confirm(QCoreApplication::translate("MainWindow", "Choix de la gamme au demarrage : %1")
                .arg(dialog.rangeText(m_link.instrumentSettings().startRange)));
}

void InstrumentMaintenance::changeBatteryType(const QStringList &batteries)
{
    // A threshold of 0, or none at all, would be written into the instrument
    // and saved there: nothing is sent without a readable one.
    if (batteries.isEmpty()) {
        qCDebug(lcMaintenance) << "changeBatteryType(): no battery entry in the configuration";
        m_services->critical(m_parent, QCoreApplication::translate("MainWindow", "Erreur"),
            QCoreApplication::translate(
                "MainWindow", "Aucun type de pile dans la configuration : rien n'a ete envoye."));
        return;
    }
    BatteryDialog dialog(m_parent);
    dialog.setBatteries(batteries);
    if (m_services->runDialog(&dialog) != QDialog::Accepted)
        return;
    const int threshold = dialog.threshold();
    if (threshold <= 0) {
        m_services->critical(m_parent, QCoreApplication::translate("MainWindow", "Erreur"),
            QCoreApplication::translate("MainWindow", "Seuil de pile illisible dans \"%1\" : rien n'a ete envoye.")
                .arg(dialog.chosenEntry()));
        return;
    }
    const kvx2cmd::Command &write = kvx2cmd::kParamBattery;
    if (!exchangeOrTell(
            write, paramWrite(write, kvx2cmd::kPosBattery, threshold), QStringLiteral("pos_param_pileseuil"))
        || !saveParams())
        return;
    confirm(QCoreApplication::translate("MainWindow", "seuil de pile : %1")
                .arg(m_link.instrumentSettings().batteryThreshold));
}

void InstrumentMaintenance::patchShortCircuit()
{
    const QString label = QStringLiteral("pos_param_can_fval_continuite_ecart");
    if (!readParamsOrTell(
            REP_FVAL_CONTINUITE_ECART, label, QCoreApplication::translate("MainWindow", "Patch court-circuit")))
        return;
    const QString name = QCoreApplication::translate("MainWindow", "Court-circuit");
    PatchDialog dialog(m_parent);
    dialog.setPatchName(name);
    if (m_services->runDialog(&dialog) != QDialog::Accepted)
        return;
    // The patch is a fixed value, whatever the instrument held before.
    const kvx2cmd::Command &write = kvx2cmd::kParamPatch;
    if (!exchangeOrTell(write, write.format(kvx2cmd::kPosPatch), label) || !saveParams())
        return;
    confirm(QStringLiteral("Patch %1 (PARAM %2 : %3) ok")
                .arg(name)
                .arg(kvx2cmd::kPosPatch)
                .arg(m_link.instrumentSettings().continuityPatch));
}

bool InstrumentMaintenance::readParamsOrTell(int flag, const QString &label, const QString &title)
{
    // The instrument answers with every position; the wait ends on the line of
    // the position asked for.
    const kvx2cmd::Command read = kvx2cmd::kParamRead.awaiting(flag);
    if (m_link.exchange(read, read.format(), label))
        return true;
    qCDebug(lcMaintenance) << "parameters not read:" << label;
    m_services->information(m_parent, title, QCoreApplication::translate("MainWindow", "interrogation impossible"));
    return false;
}

bool InstrumentMaintenance::exchangeOrTell(const kvx2cmd::Command &command, const QString &text, const QString &label)
{
    if (m_link.exchange(command, text, label))
        return true;
    tellNoAnswer();
    return false;
}

bool InstrumentMaintenance::saveParams()
{
    return exchangeOrTell(kvx2cmd::kEepromSave, kvx2cmd::kEepromSave.format(), QStringLiteral("eeprom sav"));
}

void InstrumentMaintenance::tellNoAnswer()
{
    m_services->critical(m_parent, QCoreApplication::translate("MainWindow", "Erreur"),
        QCoreApplication::translate("MainWindow", "L'appareil ne reponds pas. Verifier la liaison."));
}

void InstrumentMaintenance::confirm(const QString &text)
{
    m_services->information(m_parent, QCoreApplication::translate("MainWindow", "Enregistrement"), text);
}

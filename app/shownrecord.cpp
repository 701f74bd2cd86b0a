/*
 * Tracks where the shown record came from and whether it has been saved. Every setter goes through
 * set(), which also clears the declined flag and emits changed(). title() names what is shown by
 * its origin until a file is known, and then by the file.
 */
#include "shownrecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ShownRecord::ShownRecord(QObject *parent)
    : QObject(parent)
{
}

QString ShownRecord::title(const QString &program) const
{
    QString what;
    switch (m_origin) {
    case Origin::New:
        break;
    case Origin::LiveTest:
        what = QCoreApplication::translate("MainWindow", "essai reçu de l'appareil");
        break;
    case Origin::Download:
        what = QCoreApplication::translate("MainWindow", "enregistrement %1 de l'appareil").arg(m_slot);
        break;
    case Origin::Replay:
        what = QCoreApplication::translate("MainWindow", "relecture de %1").arg(QFileInfo(m_capture).fileName());
        break;
    case Origin::File:
        break;
    }
    // Once written, the file is what the record is known by.
    if (!m_file.isEmpty())
        what = QDir::toNativeSeparators(m_file);
    // New, and File without a path, give the program name alone.
    if (what.isEmpty())
        return program;
    // For example, program "P" with slot 3 downloaded gives "P - enregistrement 3 de l'appareil".
    return QStringLiteral("%1 - %2").arg(program, what);
}

void ShownRecord::set(Origin origin, const QString &file, bool saved, int slot, const QString &capture)
{
    m_origin = origin;
    m_file = file;
    m_saved = saved;
    // A new arrival clears an earlier refusal, so leaving asks again.
    m_declined = false;
    m_slot = slot;
    m_capture = capture;
    emit changed();
}

void ShownRecord::setNew()
{
    set(Origin::New, QString(), true);
}

void ShownRecord::setLiveTest()
{
    set(Origin::LiveTest, QString(), false);
}

void ShownRecord::setOpened(const QString &file)
{
    set(Origin::File, file, true);
}

void ShownRecord::setDownloaded(int slot)
{
    set(Origin::Download, QString(), false, slot);
}

void ShownRecord::setReplayed(const QString &capture)
{
    // Nothing to lose: the capture file is still there.
    set(Origin::Replay, QString(), false, 0, capture);
}

void ShownRecord::setSaved(const QString &file)
{
    set(m_origin, file, true, m_slot, m_capture);
}

void ShownRecord::declineSaving()
{
    // m_saved stays false; hasUnsavedData() stays false until the next set().
    m_declined = true;
    emit changed();
}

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
    if (what.isEmpty())
        return program;
    return QStringLiteral("%1 - %2").arg(program, what);
}

void ShownRecord::set(Origin origin, const QString &file, bool saved)
{
    m_origin = origin;
    m_file = file;
    m_saved = saved;
    m_declined = false;
    emit changed();
}

void ShownRecord::setNew()
{
    m_capture.clear();
    m_slot = 0;
    set(Origin::New, QString(), true);
}

void ShownRecord::setLiveTest()
{
    m_capture.clear();
    m_slot = 0;
    set(Origin::LiveTest, QString(), false);
}

void ShownRecord::setOpened(const QString &file)
{
    m_capture.clear();
    m_slot = 0;
    set(Origin::File, file, true);
}

void ShownRecord::setDownloaded(int slot)
{
    m_capture.clear();
    m_slot = slot;
    set(Origin::Download, QString(), false);
}

void ShownRecord::setReplayed(const QString &capture)
{
    m_capture = capture;
    m_slot = 0;
    // Nothing to lose: the capture file is still there.
    set(Origin::Replay, QString(), false);
}

void ShownRecord::setSaved(const QString &file)
{
    set(m_origin, file, true);
}

void ShownRecord::declineSaving()
{
    m_declined = true;
    emit changed();
}

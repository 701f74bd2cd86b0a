/*
 * Loads config.xml into an AppSettings value and keeps that value in step with the file. The store
 * creates the file and its folder when missing, then reads it. Each change opens an xmlconfig for
 * update, writes, and reads the whole file again. A failed write is logged and reported as false,
 * but the store still reloads, so settings() shows what the file holds.
 */
#include "settings.h"

#include "config/configfile.h"
#include "config/xmlconfig.h"
#include "logging.h"

#include <QDir>
#include <QFileInfo>

AppSettings AppSettings::read(const QString &path)
{
    const xmlconfig config(path, xmlconfig::Read);
    AppSettings s;
    s.puissances = config.getPuissances();
    s.tensionsHt1 = config.getTensionsHT(QStringLiteral("HT1"));
    s.tensionsBt = config.getTensionsBt(QStringLiteral("bt"));
    s.fabricants = config.getFabricants();
    s.fusibles = config.getFusiblages();
    s.piles = config.getPiles();
    s.codeGdoCaption = config.getChampGdo();
    s.language = config.getCurrentLanguage();
    // Any value other than "spires", including an empty one, gives LineVoltages.
    s.ratioBasis = config.getRatioBasis() == QLatin1String("spires") ? RatioBasis::Turns : RatioBasis::LineVoltages;
    s.compareThreshold = config.getCompareThreshold();
    s.server = config.getServer();
    s.usesDefaults = config.usesDefaults();
    return s;
}

SettingsStore::SettingsStore(const QString &path)
    : m_path(path)
{
    // Installed, the first start makes the user's configuration folder.
    QDir().mkpath(QFileInfo(m_path).path());
    // This must come before reload(), so that read() finds a file.
    kvx2config::ensureConfigFile(m_path);
    reload();
}

void SettingsStore::reload()
{
    m_settings = AppSettings::read(m_path);
}

bool SettingsStore::storeLanguage(const QString &code, QString *error)
{
    // An unchanged code returns true without touching the file or reloading.
    if (code == m_settings.language)
        return true;
    xmlconfig config(m_path, xmlconfig::Update);
    config.setCurrentLanguage(code);
    const bool stored = config.write(error);
    if (!stored)
        qCDebug(lcApp) << "storeLanguage(): config.xml not updated:" << *error;
    // The store reloads even after a failed write, so settings() keeps matching the file rather
    // than the request.
    reload();
    return stored;
}

bool SettingsStore::addToLists(const RecordData &record, QString *error)
{
    // An unusable config.xml refuses the write and stays as it is.
    xmlconfig config(m_path, xmlconfig::Update);
    config.addFabricant(record.fabricant);
    config.addTensionHT(record.tensionHt1);
    config.addTensionBt(record.tensionBt);
    config.addPuissance(record.puissance);
    const bool written = config.write(error);
    if (!written)
        qCDebug(lcApp) << "addToLists(): config.xml not updated:" << *error;
    reload();
    return written;
}

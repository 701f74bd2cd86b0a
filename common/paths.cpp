/*
 * Decides where the program keeps its configuration, records, firmware images, manuals and
 * translations. A Paths is built from the program's folder and a mode: portable keeps files beside
 * the program, installed uses the user's standard locations. Apart from the mode, whether a share
 * folder exists one level up decides where manuals and translations are read from.
 */
#include "paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString clean(const QString &path)
{
    return QDir::cleanPath(path);
}

QString installShare(const QString &programDir)
{
    // The cleaned path of the share folder beside the program's parent: /opt/k/bin gives /opt/k/
    // followed by kShareFolder.
    return clean(programDir + QStringLiteral("/../") + QLatin1String(Paths::kShareFolder));
}

/// The newest firmware image of folder, invalid when it holds none.
QDateTime newestImage(const QString &folder)
{
    const QFileInfoList images
        = QDir(folder).entryInfoList({QStringLiteral("*.bin")}, QDir::Files | QDir::Readable, QDir::Time);
    // QDir::Time sorts newest first, so the first entry holds the newest time.
    return images.isEmpty() ? QDateTime() : images.first().lastModified();
}

} // namespace

Paths::Mode Paths::modeFor(const QString &programDir, bool programDirWritable)
{
    // Run from an installation tree, even by an account that may write there
    // (root), the program must not drop its files into /usr/bin.
    if (!programDirWritable || QFileInfo(installShare(programDir)).isDir())
        return Mode::Installed;
    return Mode::Portable;
}

Paths Paths::forProgram()
{
    const QString dir = QCoreApplication::applicationDirPath();
    return Paths(dir, modeFor(dir, QFileInfo(dir).isWritable()));
}

Paths::Paths(const QString &programDir, Mode mode)
    : m_programDir(clean(programDir))
    , m_mode(mode)
    , m_installTree(QFileInfo(installShare(m_programDir)).isDir())
{ }

QString Paths::shareDir() const
{
    return m_installTree ? installShare(m_programDir) : m_programDir;
}

QString Paths::configFile() const
{
    if (!isInstalled())
        return m_programDir + QStringLiteral("/config.xml");
    // Qt's application folder depends on the application's name, which the
    // tests change: name the folder here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/kelvorix2/config.xml");
}

QString Paths::serverCopiesFolder() const
{
    // Lies under recordsFolder(), so it follows the mode.
    return recordsFolder() + QStringLiteral("/serveur");
}

QString Paths::recordsFolder() const
{
    if (!isInstalled())
        return m_programDir + QStringLiteral("/Data");
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/')
        + QLatin1String(kRecordsFolderName);
}

QStringList Paths::firmwareFolders() const
{
    if (!isInstalled())
        return {m_programDir + QStringLiteral("/Maj")};
    return {QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
}

// Picks the folder whose newest .bin is the most recent. A tie keeps the earlier folder, since t
// must be strictly newer. With no image anywhere, it returns the first folder that exists, else
// the first one listed even if it is absent.
QString Paths::firmwareFolder() const
{
    const QStringList folders = firmwareFolders();
    QString chosen;
    QDateTime newest;
    for (const QString &folder : folders) {
        const QDateTime t = newestImage(folder);
        if (t.isValid() && (!newest.isValid() || t > newest)) {
            newest = t;
            chosen = folder;
        }
    }
    if (!chosen.isEmpty())
        return chosen;
    for (const QString &folder : folders) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    // firmwareFolders() returns one or two entries, so there is a first one to give.
    return folders.first();
}

QString Paths::manualsFolder() const
{
    return m_installTree ? shareDir() + QStringLiteral("/doc") : m_programDir + QStringLiteral("/Doc");
}

QString Paths::translationsFolder() const
{
    // Portable translations sit beside the program itself, not in a subfolder.
    return m_installTree ? shareDir() + QStringLiteral("/translations") : m_programDir;
}

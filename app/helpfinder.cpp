/*
 * Finds the newest manual for an interface language in a folder and opens it through UiServices.
 * findManual lists the files matching kManualPattern, languageText gives the marker a name must
 * contain, and cherche_aide_pdf picks one of them. openManual reports either failure in a message
 * box.
 */
#include "helpfinder.h"

#include "common/naturalcompare.h"
#include "common/uiservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHelp, "kvx2.help", KVX2_LOG_LEVEL)

namespace kvx2help {

QString languageText(const QString &languageCode)
{
    // Only exactly "fr" picks French; "FR", "nb" or an empty code all give "_en.".
    const QString code = languageCode == QLatin1String("fr") ? QStringLiteral("fr") : QStringLiteral("en");
    return QLatin1Char('_') + code + QLatin1Char('.');
}

int cherche_aide_pdf(const QStringList &fileNames, const QString &langText)
{
    int best = -1;
    for (int i = 0; i < fileNames.size(); ++i) {
        const QString &name = fileNames.at(i);
        qCDebug(lcHelp).nospace() << "help  filepdf " << i << " " << name;
        if (!name.contains(langText, Qt::CaseInsensitive))
            continue;
        // Only a strictly greater name replaces best, so among names naturalCompare finds equal,
        // the first one listed stays.
        if (best < 0 || naturalCompare(name, fileNames.at(best)) > 0)
            best = i;
    }
    return best;
}

QString findManual(const QString &docDir, const QString &languageCode)
{
    qCDebug(lcHelp).nospace() << "help  dir " << docDir;
    const QDir dir(docDir);
    if (!dir.exists())
        return QString();
    // Without QDir::CaseSensitive the wildcard ignores case on every platform.
    const QStringList names
        = dir.entryList({QLatin1String(kManualPattern)}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::NoSort);
    const int index = cherche_aide_pdf(names, languageText(languageCode));
    return index < 0 ? QString() : dir.filePath(names.at(index));
}

QUrl manualUrl(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

bool openManual(UiServices &services, QWidget *parent, const QString &docDir, const QString &languageCode)
{
    const QString path = findManual(docDir, languageCode);
    if (path.isEmpty()) {
        services.critical(parent, QCoreApplication::translate("MainWindow", "Erreur"),
            QCoreApplication::translate("MainWindow", "Aide introuvable."));
        return false;
    }
    // There are two failures with two messages: no manual was found, or a manual was found that
    // the desktop could not open. Both return false.
    if (services.openUrl(manualUrl(path)))
        return true;
    // The manual is there, but no program to show a PDF answered.
    services.critical(parent, QCoreApplication::translate("MainWindow", "Erreur"),
        QCoreApplication::translate("MainWindow",
            "Aucun lecteur PDF n'a pu ouvrir le manuel. Ouvrez-le avec un lecteur PDF :\n%1")
            .arg(QDir::toNativeSeparators(path)));
    return false;
}

} // namespace kvx2help

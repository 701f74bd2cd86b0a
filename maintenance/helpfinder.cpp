#include "helpfinder.h"

#include "common/uiservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHelp, "kvx2.help")

namespace kvx2help {

namespace {

// Orders names the way a person reads versions: runs of digits compare by
// value, the rest without regard to case. Plain string order would rank
// "V_99" above "V_501".
int naturalCompare(const QString &a, const QString &b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int iEnd = i;
            int jEnd = j;
            while (iEnd < a.size() && a.at(iEnd).isDigit())
                ++iEnd;
            while (jEnd < b.size() && b.at(jEnd).isDigit())
                ++jEnd;
            // Leading zeros do not make a number larger.
            while (i < iEnd - 1 && a.at(i) == QLatin1Char('0'))
                ++i;
            while (j < jEnd - 1 && b.at(j) == QLatin1Char('0'))
                ++j;
            if (iEnd - i != jEnd - j)
                return (iEnd - i) < (jEnd - j) ? -1 : 1;
            const int c = a.midRef(i, iEnd - i).compare(b.midRef(j, jEnd - j));
            if (c != 0)
                return c;
            i = iEnd;
            j = jEnd;
        } else {
            const QChar ca = a.at(i).toCaseFolded();
            const QChar cb = b.at(j).toCaseFolded();
            if (ca != cb)
                return ca < cb ? -1 : 1;
            ++i;
            ++j;
        }
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Names that differ only in case or leading zeros: still pick one the
    // same way every time, whatever order the directory lists them in.
    return a.compare(b);
}

} // namespace

QString languageText(const QString &languageCode)
{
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
    if (!path.isEmpty() && services.openUrl(manualUrl(path)))
        return true;
    services.critical(parent, QCoreApplication::translate("MainWindow", "Erreur"),
        QCoreApplication::translate("MainWindow", "Aide introuvable."));
    return false;
}

} // namespace kvx2help

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;
class UiServices;

/// Finding and opening the user manual shipped in "Doc/" beside the program.
namespace kvx2help {

/// Wildcard of the manuals' file names.
constexpr char kManualPattern[] = "GU_KELVORANTE2_V_*.pdf";

/// The text that marks a manual's language in its name: "_fr." for French,
/// "_en." for every other interface language (there is no Norwegian or
/// Swedish manual).
QString languageText(const QString &languageCode);

/// Index of the manual to open among fileNames, or -1 when no name contains
/// langText (compared without regard to case). Among several matches the
/// newest by name wins: numbers in the names compare by value, so V_99 comes
/// before V_501.
int cherche_aide_pdf(const QStringList &fileNames, const QString &langText);

/// Full path of the manual for languageCode in docDir, empty when there is none.
QString findManual(const QString &docDir, const QString &languageCode);

/// The URL the desktop needs for a local file, whatever characters the path
/// holds ('#', '%', '?', blanks).
QUrl manualUrl(const QString &path);

/// Opens the manual through services; shows "Aide introuvable." when there is
/// no manual for the language or the desktop cannot open it.
bool openManual(UiServices &services, QWidget *parent, const QString &docDir, const QString &languageCode);

} // namespace kvx2help

/*
 * Fills the about box with the product name and version from build constants, the maker's address,
 * mail and web links, and a read-only version history. The history is a table of source strings
 * marked for extraction and translated one by one when the dialog is built. A null entry stands
 * for the blank line between the firmware part and the program part. The resources that hold the
 * logo are registered before the form is set up.
 */
#include "aboutdialog.h"
#include "ui_aboutdialog.h"

#include "common/version.h"

namespace {

// The maker's contact details.
constexpr char kEmail[] = "support@kelvorante.example";
constexpr char kSite[] = "https://www.kelvorante.example";
constexpr char kSiteShown[] = "kelvorante.example";

// Each line is translated on its own, so a translation file can follow the
// history as it grows; the blank line between the two parts is not text.
const char *const kHistory[] = {
    QT_TRANSLATE_NOOP("aboutDialog", "Version Binaire : \r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 200: version de base du DEREZUDEDIR2 \r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 300: gestion des 10 enregistrements et multilangue. \r\n"),
    QT_TRANSLATE_NOOP(
        "aboutDialog", "Version 301: commande pour passer la coupure de l'alim du KVX2 de 2 a 10 minutes. \r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 302: commande pour passer choix de la gamme au demarrage. \r\n"),
    QT_TRANSLATE_NOOP(
        "aboutDialog", "Version 303 rend le bon resultat meme si pas d'enregistrement suite a Test_clear \r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 304 mode UK sauvegarde de la gamme en cours \r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 305 rajout d'une 4eme gamme 1-5KV \r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 306 numerotation des courbes sauvees \r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 400-403 calcul et mise en forme du ratio \r\n"),
    nullptr,
    QT_TRANSLATE_NOOP("aboutDialog", "Version PC : \r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 300: version de base du DEREZUDEDIR2 \r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 301: version francaise \r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 302: version internationale \r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 303: maj version internationale\r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 401: affiche le ratio\r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 500: ameliorations de l'interface graphique\r\n"),
    QT_TRANSLATE_NOOP("aboutDialog", "Version 501: patch pour circuit ouvert\r\n"),
};

QString link(const QString &href, const QString &shown)
{
    // Both the target and the shown text are HTML-escaped, so characters such as & or a quote stay
    // inside the anchor's attribute and text.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), shown.toHtmlEscaped());
}

} // namespace

// The logo lives in the program's static library, which nothing else may have
// registered yet (the dialog can be built without the main window).
static void initAboutResources()
{
    Q_INIT_RESOURCE(resources);
}

aboutDialog::aboutDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::aboutDialog)
{
    // Registered before setupUi, whose form shows the logo from these resources.
    initAboutResources();
    ui->setupUi(this);

    ui->ProductLabel->setText(QStringLiteral(KVX2_PRODUCT_NAME));
    ui->VersionLabel->setText(tr("Version %1").arg(QStringLiteral(KVX2_VERSION_TEXT)));
    ui->AdressLabel->setText(tr("Kelvorante Instruments<br>12 rue des Transformateurs<br>38000 Grenoble, France"));
    ui->EmailLabel->setText(link(QStringLiteral("mailto:") + QLatin1String(kEmail), QLatin1String(kEmail)));
    ui->SiteLabel->setText(link(QLatin1String(kSite), QLatin1String(kSiteShown)));

    QString history;
    for (const char *line : kHistory)
        history += line ? tr(line) : QStringLiteral(" \r\n");
    ui->text_info->setPlainText(history);
}

aboutDialog::~aboutDialog()
{
    // ui is created with new in the constructor and deleted only here.
    delete ui;
}

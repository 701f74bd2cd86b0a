/*
 * Runs a firmware update through a BootloaderEngine on the serial port it is given, and offers
 * manual boot-loader commands next to it. The engine's signals reach the form through queued
 * connections, so the form lags behind the dialogue until catchUp() delivers them. An update reads
 * and checks the image first, then withProgress() raises a progress window that cannot be closed,
 * makes the engine the port's reader, runs the engine and reports the outcome. Port ownership
 * follows visibility: showing the dialog takes the port and hiding it gives the port back, except
 * while the engine is busy. Every manual button ends in on_m_pbEnvoi_clicked(), which refuses to
 * send while a run waits.
 */
#include "firmwaredialog.h"

#include "common/uiservices.h"
#include "logging.h"
#include "ui_firmwaredialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSerialPort>

namespace {

// The update cannot be stopped half-way without leaving the instrument in its
// boot loader, so its progress window has no way to be closed.
class UpdateProgress : public QProgressDialog
{
public:
    using QProgressDialog::QProgressDialog;

protected:
    // With both overrides, neither Escape nor the title bar's close button can take the window
    // down; only hideProgress() can.
    void reject() override { }
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

FirmwareDialog::FirmwareDialog(QSerialPort *port, UiServices *services, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogTelech)
    , m_services(services)
    , m_engine(port)
{
    ui->setupUi(this);
    // Queued: the form catches up at the start of the next wait, while the
    // next command is on the wire, and never delays noticing an answer.
    connect(
        &m_engine, &BootloaderEngine::journal, this,
        [this](const QString &line) {
            ui->m_pteJdb->appendPlainText(line);
            ui->m_pteJdb->moveCursor(QTextCursor::End);
            ui->m_pteJdb->ensureCursorVisible();
        },
        Qt::QueuedConnection);
    connect(&m_engine, &BootloaderEngine::answerLine, ui->m_lEtat, &QLabel::setText, Qt::QueuedConnection);
    connect(&m_engine, &BootloaderEngine::stepShown, ui->m_lRecu, &QLabel::setText, Qt::QueuedConnection);
    connect(
        &m_engine, &BootloaderEngine::pageStarted, this,
        [this](int page, int) { ui->lePage->setText(QString::number(page)); }, Qt::QueuedConnection);
    // Page 0 written means one page done, so the bars show page + 1.
    connect(
        &m_engine, &BootloaderEngine::pageWritten, this,
        [this](int page, int last) {
            ui->progressBar->setValue(page + 1);
            // Reaches its end when the last page is written. A few redraws a
            // second are enough to watch, and each one costs the dialogue time.
            if (m_progress && (page == last || !m_progressShown.isValid() || m_progressShown.elapsed() >= 100)) {
                m_progress->setValue(page + 1);
                m_progressShown.start();
            }
        },
        Qt::QueuedConnection);
}

FirmwareDialog::~FirmwareDialog()
{
    // The progress window goes first; ownPort(false) then stops the engine's reading and emits
    // updatingChanged(false), so the owner gets its port back.
    hideProgress();
    ownPort(false);
    delete ui;
}

// The start mode is stored for runUpdate(), which reads m_start.
BootloaderEngine::Result FirmwareDialog::run(const QString &imagePath, BootloaderEngine::Start start)
{
    setImagePath(imagePath);
    m_start = start;
    return runUpdate();
}

void FirmwareDialog::setImagePath(const QString &path)
{
    ui->leFile->setText(path);
    ui->pbTRANSFERT->setEnabled(QFileInfo::exists(path));
}

bool FirmwareDialog::readImage()
{
    const QString path = ui->leFile->text();
    // m_image is replaced even when loading fails. An invalid image then also blocks
    // on_pbFill_clicked().
    m_image = FirmwareImage::load(path);
    const QString title = QCoreApplication::translate("DialogTelech", "ATmega File - Attention");
    switch (m_image.error()) {
    case FirmwareImage::Error::None:
        ui->lbPage->setText(QString::number(m_image.lastPage()));
        ui->progressBar->setRange(0, m_image.pageCount());
        ui->progressBar->setValue(0);
        return true;
    case FirmwareImage::Error::Unreadable:
        m_services->warning(boxParent(), title,
            QCoreApplication::translate("DialogTelech",
                "Impossible de lire %1:\n%2.\nLe fichier n'existe pas ou est deja utilisé par un programme")
                .arg(path, m_image.errorString()));
        break;
    case FirmwareImage::Error::Empty:
        m_services->warning(boxParent(), title,
            QCoreApplication::translate("DialogTelech",
                "Le fichier %1 est vide : il n'y a rien a envoyer a l'appareil.\nLa mise a jour n'est pas lancee.")
                .arg(path));
        break;
    case FirmwareImage::Error::TooLarge:
        m_services->warning(boxParent(), title,
            QCoreApplication::translate("DialogTelech",
                "Le fichier %1 est trop grand (%2 octets) : l'appareil en accepte au plus %3.\nLa mise a jour "
                "n'est pas lancee.")
                .arg(path)
                .arg(m_image.size())
                .arg(FirmwareImage::kMaxBytes));
        break;
    }
    // Every error case ends here, after its box has been shown.
    return false;
}

BootloaderEngine::Result FirmwareDialog::runUpdate()
{
    // Checked before readImage(), because that call replaces m_image, which a running update holds
    // by reference.
    if (m_engine.isBusy())
        return {BootloaderEngine::Outcome::Busy, -1};
    // Everything is checked before the instrument hears a single byte.
    if (!readImage())
        return {BootloaderEngine::Outcome::ImageRefused, -1};
    // The checkbox is read again for each run.
    m_engine.setInvertLines(ui->m_ckbDtr->isChecked());
    // Up before "RESET 00", so the window cannot be used during the boot wait.
    const BootloaderEngine::Result result
        = withProgress(false, [this] { return m_engine.runUpdate(m_image, m_start); });
    report(result);
    if (result.outcome == BootloaderEngine::Outcome::Done) {
        ui->m_lRecu->setText(QStringLiteral("OK"));
        accept();
    }
    return result;
}

BootloaderEngine::Result FirmwareDialog::withProgress(
    bool keepPort, const std::function<BootloaderEngine::Result()> &run)
{
    showProgress();
    ownPort(true);
    const BootloaderEngine::Result result = run();
    // Hidden and not asked to keep it (the menu path), the dialog releases the port. Visible, it
    // keeps the port for its manual controls.
    ownPort(keepPort || isVisible());
    // Drained before the window goes, so the progress bar and the form show the final state before
    // the outcome box appears.
    catchUp();
    hideProgress();
    return result;
}

void FirmwareDialog::report(const BootloaderEngine::Result &result)
{
    const QString error = QCoreApplication::translate("DialogTelech", "Erreur");
    switch (result.outcome) {
    case BootloaderEngine::Outcome::Done:
        m_services->information(boxParent(), QCoreApplication::translate("DialogTelech", "Mise a jour firmware"),
            QCoreApplication::translate(
                "DialogTelech", "Mise a jour terminee : %1 pages ecrites, le nouveau firmware a demarre.")
                .arg(m_image.pageCount()));
        break;
    case BootloaderEngine::Outcome::ImageRefused:
    // ImageRefused has already been explained by readImage(); Busy needs no box.
    case BootloaderEngine::Outcome::Busy:
        break;
    case BootloaderEngine::Outcome::PortClosed:
        m_services->critical(boxParent(), error,
            QCoreApplication::translate("DialogTelech",
                "L'appareil n'est pas connecte : la mise a jour n'est pas lancee.\nVerifier la liaison."));
        break;
    case BootloaderEngine::Outcome::BootUnanswered:
        m_services->critical(boxParent(), error,
            QCoreApplication::translate("DialogTelech",
                "L'appareil n'est pas passe en mode mise a jour (pas de reponse a RESET 00).\nAucune page n'a ete "
                "ecrite : verifier la liaison puis relancer la mise a jour."));
        break;
    case BootloaderEngine::Outcome::PageFailed:
        m_services->critical(boxParent(), error,
            QCoreApplication::translate("DialogTelech",
                "La mise a jour a echoue a la page %1 (pages 0 a %2) : le boot loader ne repond plus.\nL'appareil "
                "reste dans son boot loader : relancer la mise a jour.")
                .arg(result.page)
                .arg(m_image.lastPage()));
        break;
    case BootloaderEngine::Outcome::ExitUnanswered:
        m_services->warning(boxParent(), QCoreApplication::translate("DialogTelech", "Mise a jour firmware"),
            QCoreApplication::translate("DialogTelech",
                "Toutes les pages ont ete ecrites, mais l'appareil n'a pas confirme le demarrage du nouveau "
                "firmware.\nVerifier l'appareil."));
        break;
    case BootloaderEngine::Outcome::LinkLost:
        // Told apart by page and written. A boot entry that fails returns page -1 with written 0.
        // A lost exit keeps Done's page -1 with written = last + 1. A lost page has page >= 0.
        if (result.page < 0 && result.written == 0)
            m_services->critical(boxParent(), error,
                QCoreApplication::translate("DialogTelech",
                    "La liaison avec l'appareil a ete perdue avant l'envoi des pages.\nAucune page n'a ete "
                    "ecrite : verifier la liaison puis relancer la mise a jour."));
        else if (result.page < 0)
            m_services->critical(boxParent(), error,
                QCoreApplication::translate("DialogTelech",
                    "Toutes les pages ont ete ecrites, mais la liaison avec l'appareil a ete perdue avant qu'il "
                    "confirme le demarrage du nouveau firmware.\nReconnecter l'appareil : s'il est reste dans son "
                    "boot loader, relancer la mise a jour."));
        else
            m_services->critical(boxParent(), error,
                QCoreApplication::translate("DialogTelech",
                    "La liaison avec l'appareil a ete perdue a la page %1 (pages 0 a %2).\nL'appareil reste dans "
                    "son boot loader : le reconnecter puis relancer la mise a jour.")
                    .arg(result.page)
                    .arg(m_image.lastPage()));
        break;
    }
}

QWidget *FirmwareDialog::boxParent()
{
    // The menu path never shows this dialog: its boxes belong to the window.
    return isVisible() || !parentWidget() ? static_cast<QWidget *>(this) : parentWidget();
}

// updatingChanged(true) is emitted before the engine starts reading, and updatingChanged(false)
// only after it stops, so the owner and the engine never read the port at the same time.
void FirmwareDialog::ownPort(bool own)
{
    if (own == m_ownsPort)
        return;
    m_ownsPort = own;
    if (own) {
        emit updatingChanged(true);
        m_engine.setReceiving(true);
    } else {
        m_engine.setReceiving(false);
        emit updatingChanged(false);
    }
}

void FirmwareDialog::showEvent(QShowEvent *event)
{
    // On screen, its manual controls talk to the boot loader at any time.
    ownPort(true);
    QDialog::showEvent(event);
}

void FirmwareDialog::hideEvent(QHideEvent *event)
{
    // During a run the port stays taken. withProgress() releases it afterwards, since isVisible()
    // is then false.
    if (!m_engine.isBusy())
        ownPort(false);
    QDialog::hideEvent(event);
}

void FirmwareDialog::catchUp()
{
    // The form's updates are queued behind the dialogue; bring it up to date
    // before the outcome is told.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void FirmwareDialog::showProgress()
{
    // Its parent is the dialog's parent, so the window also shows on the menu path where the
    // dialog stays hidden. WindowModal blocks that parent window.
    m_progress = std::make_unique<UpdateProgress>(parentWidget());
    m_progress->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setWindowTitle(QCoreApplication::translate("DialogTelech", "Mise a jour firmware"));
    m_progress->setLabelText(QCoreApplication::translate("DialogTelech", "Mise a jour de l'appareil en cours..."));
    // With no cancel button and no auto close or reset, the window stays at its end until
    // hideProgress() destroys it. A minimum duration of 0 shows it at once.
    m_progress->setCancelButton(nullptr);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    m_progress->setRange(0, m_image.pageCount());
    m_progress->setValue(0);
    m_progress->show();
    // An invalid timer makes the first pageWritten redraw.
    m_progressShown.invalidate();
}

void FirmwareDialog::hideProgress()
{
    // Once reset, m_progress is null and the pageWritten handler skips the progress window.
    m_progress.reset();
}

void FirmwareDialog::sendManual(const QByteArray &command)
{
    // Going through the text field and the send button gives clicked commands the same busy
    // refusal as typed ones, and the field shows what was sent.
    ui->m_lePortComEnvoi->setText(QString::fromLatin1(command));
    on_m_pbEnvoi_clicked();
}

bool FirmwareDialog::manualPage(int &page) const
{
    bool ok = false;
    page = ui->lePage->text().toInt(&ok);
    // Accepts 0 to kMaxPages - 1. Text that is not a number, such as "abc", leaves ok false and is
    // refused.
    if (!ok || page < 0 || page >= FirmwareImage::kMaxPages) {
        qCDebug(lcFirmware) << "page" << ui->lePage->text() << "outside 0 to" << FirmwareImage::kMaxPages - 1;
        return false;
    }
    return true;
}

void FirmwareDialog::on_pbTRANSFERT_clicked()
{
    runUpdate();
}

void FirmwareDialog::on_pbRam_clicked()
{
    sendManual(QByteArrayLiteral("DAXOBOOTB"));
}

void FirmwareDialog::on_pbLance_clicked()
{
    if (m_engine.isBusy() || !readImage())
        return;
    // Port ownership after the run stays as it was before. Only failures get a box: Done shows
    // nothing.
    const BootloaderEngine::Result result = withProgress(m_ownsPort, [this] { return m_engine.programPages(m_image); });
    if (result.outcome != BootloaderEngine::Outcome::Done)
        report(result);
}

void FirmwareDialog::on_pbPage_clicked()
{
    int page = 0;
    if (manualPage(page))
        sendManual(BootloaderEngine::pageCommand(page));
}

void FirmwareDialog::on_pbRead_clicked()
{
    sendManual(QByteArrayLiteral("DAXOBOOTR"));
}

void FirmwareDialog::on_pbWrite_clicked()
{
    sendManual(QByteArrayLiteral("DAXOBOOTW"));
}

void FirmwareDialog::on_pbFill_clicked()
{
    int page = 0;
    if (!manualPage(page))
        return;
    // Fill needs an image that loaded and a page inside it.
    if (!m_image.isValid() || page > m_image.lastPage()) {
        qCDebug(lcFirmware) << "page" << page << "is not in the image read";
        return;
    }
    sendManual(BootloaderEngine::fillCommand(m_image.page(page)));
}

void FirmwareDialog::sendBootCommand(bool entry, const QByteArray &command)
{
    if (m_engine.isBusy())
        return;
    // As in enterBootLoader(), the lines are set before the command goes out.
    m_engine.setInvertLines(ui->m_ckbDtr->isChecked());
    m_engine.setBootLevels(entry);
    sendManual(command);
}

void FirmwareDialog::on_pbReset_2_clicked()
{
    sendBootCommand(false, QByteArrayLiteral("DAXOBOOTQ 00"));
}

void FirmwareDialog::on_pbReset_clicked()
{
    sendBootCommand(true, QByteArrayLiteral("RESET 00"));
}

void FirmwareDialog::on_pbFile_clicked()
{
    const QString path
        = m_services->getOpenFileName(this, QCoreApplication::translate("DialogTelech", "Ouvrir un fichier"),
            ui->leFile->text(), QCoreApplication::translate("DialogTelech", "Fichiers ATMega (*.bin)"));
    if (path.isEmpty())
        return;
    setImagePath(path);
    // Reading at once warns about a bad file right away and shows its page count.
    readImage();
}

void FirmwareDialog::on_m_pbJdb_clicked()
{
    ui->m_pteJdb->clear();
}

void FirmwareDialog::on_m_pbEnvoi_clicked()
{
    // A command typed or clicked while an update waits would be taken for its answer's cause.
    if (m_engine.isBusy()) {
        qCDebug(lcFirmware) << "command refused while the update runs:" << ui->m_lePortComEnvoi->text();
        return;
    }
    // send() adds the carriage return and clears any earlier answer.
    m_engine.send(ui->m_lePortComEnvoi->text().toLatin1());
}

void FirmwareDialog::on_toolButton_clicked()
{
    // The manual controls sit right of the visible area until asked for.
    ui->groupBox->setVisible(true);
    // The width grows to the manual layout's right edge plus 10 px and never shrinks.
    resize(qMax(width(), ui->verticalLayoutWidget_2->geometry().right() + 10), height());
}

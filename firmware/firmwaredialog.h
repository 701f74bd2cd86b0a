#pragma once

#include "bootloaderengine.h"
#include "firmwareimage.h"

#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace Ui {
class DialogTelech;
}
class QProgressDialog;
class QSerialPort;
class UiServices;

/// The firmware update: the boot-loader engine with its journal, its progress
/// window and its manual controls. The menu path keeps the dialog hidden and
/// calls run(); the operator sees the progress window and one closing box.
class FirmwareDialog : public QDialog
{
    Q_OBJECT

public:
    /// port: the open instrument port, which stays its owner's. services: the
    /// message boxes and the file chooser. parent: the main window, which the
    /// progress window blocks while the update runs.
    FirmwareDialog(QSerialPort *port, UiServices *services, QWidget *parent = nullptr);
    ~FirmwareDialog() override;

    /// Reads and checks the image at imagePath, then runs the whole update,
    /// from the instrument's firmware or from a boot loader already running.
    /// Nothing is sent when the image is refused. Tells the operator the
    /// outcome itself (refusal, failure or completion) and returns it.
    BootloaderEngine::Result run(
        const QString &imagePath, BootloaderEngine::Start start = BootloaderEngine::Start::Firmware);

    void setImagePath(const QString &path);
    /// Reads the file named in the form into pages; warns the operator and
    /// returns false when it is unreadable, empty or too large.
    bool readImage();
    BootloaderEngine::Result runUpdate();

    const FirmwareImage &image() const { return m_image; }
    BootloaderEngine &engine() { return m_engine; }

signals:
    /// True while the engine reads the port: its owner must neither read nor ping then.
    void updatingChanged(bool updating);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void on_pbTRANSFERT_clicked();
    void on_pbRam_clicked();
    void on_pbLance_clicked();
    void on_pbPage_clicked();
    void on_pbRead_clicked();
    void on_pbWrite_clicked();
    void on_pbFill_clicked();
    void on_pbReset_2_clicked();
    void on_pbReset_clicked();
    void on_pbFile_clicked();
    void on_m_pbJdb_clicked();
    void on_m_pbEnvoi_clicked();
    void on_toolButton_clicked();

private:
    void ownPort(bool own);
    void sendManual(const QByteArray &command);
    /// The boot-entry (or exit) line levels, then command.
    void sendBootCommand(bool entry, const QByteArray &command);
    bool manualPage(int &page) const;
    void catchUp();
    void showProgress();
    void hideProgress();
    /// Runs one engine run with the progress window up and the port owned;
    /// afterwards the port stays owned when keepPort is set or the dialog is
    /// on screen.
    BootloaderEngine::Result withProgress(bool keepPort, const std::function<BootloaderEngine::Result()> &run);
    void report(const BootloaderEngine::Result &result);
    QWidget *boxParent();

    Ui::DialogTelech *ui;
    UiServices *m_services;
    BootloaderEngine m_engine;
    FirmwareImage m_image;
    std::unique_ptr<QProgressDialog> m_progress;
    QElapsedTimer m_progressShown;
    bool m_ownsPort = false;
    BootloaderEngine::Start m_start = BootloaderEngine::Start::Firmware;
};

// Renders docs/screenshot.png: the main window (offscreen) after replaying the
// sample capture, with the identification form filled in. Not part of the
// normal build: cmake --build build --target screenshot, then run it with the
// output path.

#include "app/mainwindow.h"
#include "common/uiservices.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Answers the capture replay's file question with the sample capture.
class SampleCapture : public QtUiServices
{
public:
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QStringLiteral(KVX2_SAMPLE_CAPTURE);
    }
};

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KVX2_EXTRA_PORTS", "");
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    if (argc < 2)
        return 2;
    SampleCapture services;
    MainWindow w(nullptr, &services);
    w.showNormal();
    w.resize(1280, 980);
    w.findChild<QLineEdit *>("NameEdit")->setText(QStringLiteral("J. Martin"));
    w.findChild<QLineEdit *>("NamePosteEdit")->setText(QStringLiteral("Poste Les Vignes"));
    w.findChild<QLineEdit *>("NumTranfoEdit")->setText(QStringLiteral("T-2231"));
    w.findChild<QPlainTextEdit *>("CommentText")->setPlainText(QStringLiteral("Cuve propre, pas de fuite."));
    w.findChild<QAction *>("actionOuvrir_fichier_debug")->trigger();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 800)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    w.results().flushCurves();
    QCoreApplication::processEvents();
    return w.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

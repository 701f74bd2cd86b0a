// Screenshots of the real window for the user manuals, taken offscreen at
// build time: the main window after replaying a capture (as an operator would
// with "ouvrir fichier debug"), and the about box.
//
//   mkshots OUTPUT_DIR CAPTURE [TRANSLATION.qm]
//
// With a translation file that exists, the pictures show that language;
// without one they show the French interface.

#include "app/mainwindow.h"
#include "common/uiservices.h"
#include "maintenance/aboutdialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextStream>
#include <QTranslator>

namespace {

// Answers the capture replay's file question with the capture to show; the
// other dialogs are the real ones, which offscreen nobody sees.
class CaptureChooser : public QtUiServices
{
public:
    explicit CaptureChooser(const QString &capture)
        : m_capture(capture)
    { }
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return m_capture; }

private:
    QString m_capture;
};

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{ }

// Lets the window's timers and coalesced redraws run.
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool save(QWidget &widget, const QString &path)
{
    if (widget.grab().save(path))
        return true;
    QTextStream(stderr) << "mkshots: cannot write " << path << "\n";
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the machine's own ports: the picture must not depend on a
    // simulator or an instrument being around.
    qputenv("KVX2_EXTRA_PORTS", "");
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        QTextStream(stderr) << "usage: mkshots OUTPUT_DIR CAPTURE [TRANSLATION.qm]\n";
        return 2;
    }
    const QDir out(args.at(1));
    if (!QDir().mkpath(out.absolutePath()))
        return 1;

    QTranslator translator;
    const bool translated = args.size() == 4 && QFileInfo::exists(args.at(3)) && translator.load(args.at(3));
    if (translated)
        QCoreApplication::installTranslator(&translator);

    CaptureChooser services(args.at(2));
    MainWindow w(nullptr, &services);
    w.showNormal();
    w.resize(1280, 960);
    w.findChild<QLineEdit *>("NameEdit")->setText(QStringLiteral("J. Martin"));
    w.findChild<QLineEdit *>("NamePosteEdit")->setText(QStringLiteral("Les Vignes"));
    w.findChild<QLineEdit *>("NumTranfoEdit")->setText(QStringLiteral("T-2231"));
    w.findChild<QPlainTextEdit *>("CommentText")
        ->setPlainText(
            translated ? QStringLiteral("Tank clean, no leak.") : QStringLiteral("Cuve propre, pas de fuite."));
    w.findChild<QAction *>("actionOuvrir_fichier_debug")->trigger();
    settle(800);
    if (!save(w, out.filePath(QStringLiteral("main_window.png"))))
        return 1;

    aboutDialog about(&w);
    about.show();
    settle(100);
    return save(about, out.filePath(QStringLiteral("about.png"))) ? 0 : 1;
}

// The technician, inside the installed program: check_package.sh loads this
// library into the unpacked /usr/bin/kelvorix2 with LD_PRELOAD. Once a live
// test has arrived from the simulator it switches the interface to English
// (the installed translations), fills the identification, saves the record
// with the name the program proposes and quits. It only uses what the window
// shows (object names, actions, the real file dialog), so the program runs
// exactly as installed. Progress and failures go to standard error; a failure
// ends the process with a status other than 0.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTickMs = 100;
constexpr int kGiveUpMs = 90000;

enum class Step { WaitRecord, English, Saving, Saved };
Step g_step = Step::WaitRecord;
QElapsedTimer g_clock;

void say(const QString &text)
{
    std::fprintf(stderr, "driver: %s\n", qUtf8Printable(text));
    std::fflush(stderr);
}

[[noreturn]] void fail(const QString &why)
{
    say(QStringLiteral("FAILED: ") + why);
    std::_Exit(3);
}

QMainWindow *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<QMainWindow *>(w);
            window && window->objectName() == QLatin1String("MainWindow"))
            return window;
    }
    return nullptr;
}

template<typename T> T *named(QObject *parent, const char *name)
{
    T *child = parent->findChild<T *>(QLatin1String(name));
    if (!child)
        fail(QStringLiteral("no %1 in the window").arg(QLatin1String(name)));
    return child;
}

void later(QAction *action)
{
    // Triggered from its own event, so that this tick returns and keeps
    // ticking inside the dialog the action opens.
    QTimer::singleShot(0, action, &QAction::trigger);
}

void tick()
{
    if (g_clock.elapsed() > kGiveUpMs)
        fail(QStringLiteral("nothing saved after %1 s").arg(kGiveUpMs / 1000));
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        fail(QStringLiteral("the program says: %1 / %2").arg(box->windowTitle(), box->text()));
    if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        if (g_step != Step::Saving)
            fail(QStringLiteral("unexpected file dialog: %1").arg(dialog->windowTitle()));
        say(QStringLiteral("saving into %1").arg(dialog->directory().absolutePath()));
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides it, QDialog does not
        g_step = Step::Saved;
        return;
    }
    QMainWindow *window = mainWindow();
    if (!window || modal)
        return;
    if (g_step == Step::Saved) {
        say(QStringLiteral("quitting"));
        later(named<QAction>(window, "actionQuitter"));
        return;
    }
    if (g_step == Step::WaitRecord) {
        // A whole test: the range arrives with its last line.
        if (!named<QAction>(window, "actionEnregistrer")->isEnabled()
            || named<QLineEdit>(window, "le_gamme")->text().isEmpty())
            return;
        say(QStringLiteral("test received, range %1").arg(named<QLineEdit>(window, "le_gamme")->text()));
        g_step = Step::English;
        // The window retranslates itself on the event the language posts.
        named<QAction>(window, "actionEnglish")->trigger();
        return;
    }
    if (g_step != Step::English)
        return;
    const QString fileMenu = named<QMenu>(window, "menuFichier")->title();
    if (fileMenu != QLatin1String("File"))
        fail(QStringLiteral("the English translation did not load: the File menu reads \"%1\"").arg(fileMenu));
    say(QStringLiteral("interface in English"));
    named<QLineEdit>(window, "NameEdit")->setText(QStringLiteral("Packaging check"));
    named<QLineEdit>(window, "NamePosteEdit")->setText(QStringLiteral("POSTE-DEB"));
    named<QLineEdit>(window, "NumTranfoEdit")->setText(QStringLiteral("T1"));
    g_step = Step::Saving;
    later(named<QAction>(window, "actionEnregistrer"));
}

void start()
{
    g_clock.start();
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, &tick);
    timer->start(kTickMs);
    say(QStringLiteral("started"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)

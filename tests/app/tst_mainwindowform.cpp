/*
 * Qt Test suite that builds a single MainWindow with scripted UI services and checks its form
 * through objectName lookups. It covers the start state, the 19 test result rows, captions, menu
 * layout, a few action connections, quitting, minimum size and shortcuts. Every slot shares the
 * one window made in initTestCase, and Qt Test runs the slots in declaration order. So a slot that
 * changes the window, such as fitsLaptopScreen resizing it, has to put it back for the slots after
 * it.
 */
#include "app/mainwindow.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"

#include <QtTest>
#include <QtWidgets>

#include <qwt_plot.h>

namespace {

// Expected captions of the 19 test rows: row n reads entry n - 1. They are compared through
// fromLatin1, so they stay plain ASCII with no accents.
const char *const kTestNames[19] = {"Neutre (sec.) / HT.A (prim.) Circuit ouvert",
                                    "Neutre (sec.) / HT.B (prim.) Circuit ouvert",
                                    "Neutre (sec.) / HT.C (prim.) Circuit ouvert",
                                    "Terre (chassis) / HT.A (prim.) Circuit ouvert",
                                    "Terre (chassis) / HT.B (prim.) Circuit ouvert",
                                    "Terre (chassis) / HT.C (prim.) Circuit ouvert",
                                    "Neutre (sec.) / BT.A (sec.) Continuite",
                                    "Neutre (sec.) / BT.B (sec.) Continuite",
                                    "Neutre (sec.) / BT.C (sec.) Continuite",
                                    "Terre (chassis) / BT.A (sec.) Circuit ouvert",
                                    "Terre (chassis) / BT.B (sec.) Circuit ouvert",
                                    "Terre (chassis) / BT.C (sec.) Circuit ouvert",
                                    "Terre (chassis) / Neutre (sec.) Circuit ouvert",
                                    "HT.A (prim.) Coherence courbe",
                                    "HT.B (prim.) Coherence courbe",
                                    "HT.C (prim.) Coherence courbe",
                                    "BT.A (sec.) Coherence courbe",
                                    "BT.B (sec.) Coherence courbe",
                                    "BT.C (sec.) Coherence courbe"};

// Lists a menu's entries in order, by objectName, with each separator as "-". Comparing these
// lists therefore checks where separators sit as well as which actions appear. An empty menu gives
// an empty list.
QStringList menuEntries(QMenu *menu)
{
    QStringList names;
    for (QAction *a : menu->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

// Converts the resource image to the label's pixel format before comparing, so a format difference
// alone cannot fail the test. The null check makes a label with no picture fail rather than
// compare two null images.
bool samePicture(const QLabel *label, const char *resource)
{
    const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
    return !shown.isNull() && shown == QImage(QLatin1String(resource)).convertToFormat(shown.format());
}

} // namespace

// Every check reads the live widget tree of one MainWindow, found by objectName, so renaming a
// widget in the form breaks these tests.
class TestMainWindowForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowAndStartState();
    void testRows();
    void captions_data();
    void captions();
    void menus();
    void actionsReachTheirSlots();
    void quitEndsWithZero();
    void fitsLaptopScreen();
    void shortcuts();

private:
    ScriptedUiServices m_ui;
    // Shared by every slot; created in initTestCase and deleted in cleanupTestCase.
    MainWindow *m_w = nullptr;
};

void TestMainWindowForm::initTestCase()
{
    // Called before the window is constructed, so the window is built with an empty extra-port
    // list.
    setExtraPorts({});
    // No parent makes it a top-level window owned by this test object.
    m_w = new MainWindow(nullptr, &m_ui);
}

void TestMainWindowForm::cleanupTestCase()
{
    delete m_w;
}

void TestMainWindowForm::windowAndStartState()
{
    QCOMPARE(m_w->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(m_w->windowTitle(), QStringLiteral("KELVORANTE2 V501"));
    // The window starts maximized; fitsLaptopScreen restores this state when it finishes.
    QVERIFY(m_w->isMaximized());
    QVERIFY(m_w->findChild<QWidget *>("PrintWidget"));
    QVERIFY(m_w->findChild<QwtPlot *>("reponsePlot"));
    QCOMPARE(m_w->findChild<QwtPlot *>("reponsePlot")->minimumWidth(), 400);
    QCOMPARE(m_w->findChild<QDateEdit *>("DateEdit")->date(), QDate::currentDate());
    QVERIFY(!m_w->findChild<QAction *>("actionImprimer")->isEnabled());
    QVERIFY(!m_w->findChild<QAction *>("actionEnregistrer")->isEnabled());
    QVERIFY(m_w->findChild<QAction *>("actionOuvrir")->isEnabled());
    QCOMPARE(m_w->statusText(), QStringLiteral("Deconnecte"));
    // The object name is passed as the failure message so a failing loop pass says which field it
    // was.
    for (const char *name : {"le_gamme", "leratio", "EditRapportL1", "EditRapportL2", "EditRapportL3"})
        QVERIFY2(!m_w->findChild<QLineEdit *>(name)->isEnabled(), name);
    QVERIFY(!m_w->findChild<QPlainTextEdit *>("CommentText")->isReadOnly());
    for (const char *name : {"VendorCombo", "PuissanceCombo", "TensionHT1Combo", "TensionBtCombo", "FuseCombo"}) {
        auto *combo = m_w->findChild<QComboBox *>(name);
        QVERIFY2(combo && !combo->isEditable(), name);
        QCOMPARE(combo->insertPolicy(), QComboBox::InsertAlphabetically);
    }
    // A Data directory must exist next to the test executable.
    QVERIFY(QDir(QCoreApplication::applicationDirPath() + "/Data").exists());
}

void TestMainWindowForm::testRows()
{
    for (int n = 1; n <= 19; ++n) {
        auto *number = m_w->findChild<QLabel *>(QStringLiteral("TextT%1").arg(n));
        auto *icon = m_w->findChild<QLabel *>(QStringLiteral("IconT%1").arg(n));
        // Row 19's edit is spelled "TesT19Edit" with a different case, so it needs its own name
        // here.
        auto *name = m_w->findChild<QLineEdit *>(n == 19 ? QStringLiteral("TesT19Edit")
                                                         : QStringLiteral("Test%1Edit").arg(n));
        QVERIFY(number && icon && name);
        QCOMPARE(number->text(), QString::number(n));
        QVERIFY(icon->text().isEmpty());
        // The icon shows a picture, not text: the placeholder image from the resources.
        QVERIFY(samePicture(icon, ":/img/image/fond_check.png"));
        QCOMPARE(icon->toolTip(), QStringLiteral("Test non évalué : pas fait, ou annulé par l'appareil"));
        // For example n = 7 expects "Neutre (sec.) / BT.A (sec.) Continuite".
        QCOMPARE(name->text(), QString::fromLatin1(kTestNames[n - 1]));
        QVERIFY(!name->isEnabled());
        QCOMPARE(name->focusPolicy(), Qt::NoFocus);
    }
    auto *left = m_w->findChild<QFormLayout *>("FormTest1_9");
    auto *right = m_w->findChild<QFormLayout *>("FormTest10_18");
    QCOMPARE(left->rowCount(), 9);
    // The right form covers tests 10 to 19, which is ten rows, but holds 11. Test10Edit is the
    // field of row index 1, so row 0 is not a test row.
    QCOMPARE(right->rowCount(), 11);
    QCOMPARE(right->itemAt(1, QFormLayout::FieldRole)->widget()->objectName(), QStringLiteral("Test10Edit"));
}

void TestMainWindowForm::captions_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("caption");
    // Each data row is tagged with the object name. The caption goes through fromUtf8 so accented
    // text such as "Français" matches.
    auto row = [](const char *o, const char *c) { QTest::newRow(o) << QString::fromLatin1(o) << QString::fromUtf8(c); };
    row("actionNouveau", "Nouveau");
    row("actionOuvrir", "Ouvrir");
    row("actionEnregistrer", "Enregistrer");
    row("actionQuitter", "Quitter");
    row("actionTelecharger", "Telecharger");
    row("actionImprimer", "Imprimer");
    row("actionTemps_de_Coupure_du_KVX2", "Temps de Coupure du KVX2");
    row("actionChoix_de_la_gamme_au_d_marrage", "Choix de la gamme au demarrage");
    row("actionUSB_recherche_automatique", "Se connecter");
    row("actionFrancais", "Français");
    row("actionEnglish", "English");
    row("actionNorsk", "Norsk");
    row("actionSvensk", "Svensk");
    row("actionMise_jour_firmware", "Mise a jour firmware");
    row("actionDocumentation", "Documentation");
    row("action_propos_de_DAXO_SA", "A propos de DAXO-SA");
    row("actionDebug", "Debug");
    row("actionChoix_du_type_de_batterie", "Choix du type de batterie");
    row("actionOuvrir_fichier_debug", "ouvrir fichier debug");
    row("actionPatch_court_circuit", "Patch court-circuit");
    row("FormGroupBox", "Releve d'information");
    row("TestGroupBox", "Resultats des tests");
    row("GraphGroupBox_2", "Courbes HT");
    row("infoBox", "Information");
    row("CommentGroupBox", "Commentaire");
    row("LabelProduct", "KELVORANTE 2");
    row("NameLabel", "Nom du releveur :");
    row("NamePosteLabel", "Nom du poste :");
    row("NumTranfoLabel", "N du transformateur :");
    row("DateLabel", "Date :");
    row("VendorLabel", "Fabricant :");
    row("PowerLabel", "Puissance :");
    row("TensionHT1Label", "Tension HT :");
    row("SecondBtLabel1", "Tension bt :");
    row("FuseLabel", "Presence fusibles :");
    row("LabelRange", "Gamme Mesure :");
    row("label", "RATIO:");
    row("LabelRapportL1", "HT.A / BT.A :");
    row("LabelRapportL2", "HT.B / BT.B :");
    row("LabelRapportL3", "HT.C / BT.C :");
    row("menuFichier", "Fichier");
    row("menuConfiguration", "Configuration");
    row("menuLangue", "Langue");
    row("menuAide", "Aide");
}

void TestMainWindowForm::captions()
{
    QFETCH(QString, object);
    QFETCH(QString, caption);
    QObject *o = m_w->findChild<QObject *>(object);
    // A missing object fails here, naming it, before any cast is tried.
    QVERIFY2(o, qPrintable(object));
    QString text;
    // Actions and labels give their text, group boxes and menus their title. Any other type leaves
    // text empty, and the comparison then fails.
    if (auto *a = qobject_cast<QAction *>(o))
        text = a->text();
    else if (auto *g = qobject_cast<QGroupBox *>(o))
        text = g->title();
    else if (auto *l = qobject_cast<QLabel *>(o))
        text = l->text();
    else if (auto *m = qobject_cast<QMenu *>(o))
        text = m->title();
    QCOMPARE(text, caption);
}

void TestMainWindowForm::menus()
{
    auto *bar = m_w->findChild<QMenuBar *>("MenuBar");
    QStringList titles;
    // Each menu bar action must carry a menu, because menu() is dereferenced without a check.
    for (QAction *a : bar->actions())
        titles << a->menu()->objectName();
    QCOMPARE(titles, QStringList({"menuFichier", "menuConfiguration", "menuLangue", "menuAide"}));
    QCOMPARE(menuEntries(m_w->findChild<QMenu *>("menuFichier")),
             QStringList({"actionNouveau", "-", "actionTelecharger", "-", "actionOuvrir", "actionEnregistrer", "actionImprimer",
                          "actionExporter_rapport_PDF", "actionExporter_CSV", "-", "actionHistorique",
                          "actionSuivi", "actionComparer", "-", "actionDebug", "actionOuvrir_fichier_debug", "-", "actionQuitter"}));
    // Two separators in a row are part of the expected layout.
    QCOMPARE(menuEntries(m_w->findChild<QMenu *>("menuConfiguration")),
             QStringList({"actionUSB_recherche_automatique", "-", "-", "actionTemps_de_Coupure_du_KVX2",
                          "actionChoix_de_la_gamme_au_d_marrage", "actionChoix_du_type_de_batterie",
                          "actionPatch_court_circuit", "-", "actionMise_jour_firmware"}));
    QCOMPARE(menuEntries(m_w->findChild<QMenu *>("menuLangue")),
             QStringList({"actionFrancais", "actionEnglish", "actionNorsk", "actionSvensk"}));
    QCOMPARE(menuEntries(m_w->findChild<QMenu *>("menuAide")),
             QStringList({"actionDocumentation", "action_propos_de_DAXO_SA"}));
}

void TestMainWindowForm::actionsReachTheirSlots()
{
    // Connected by name: the debug action shows the (hidden) debug window.
    QWidget *debug = m_w->findChild<QDialog *>("recup_info");
    // The dialog has to exist and be hidden beforehand, so the next check shows the trigger is
    // what opened it.
    QVERIFY(debug && !debug->isVisible());
    m_w->findChild<QAction *>("actionDebug")->trigger();
    QVERIFY(debug->isVisible());
    QCOMPARE(debug->windowTitle(), QStringLiteral("Debug"));
    debug->close();
    QVERIFY(!debug->isVisible());

    // The capture replay asks for a file; cancelling changes nothing.
    m_ui.shown.clear();
    m_w->findChild<QAction *>("actionOuvrir_fichier_debug")->trigger();
    // Exactly one file dialog request, recorded as "open|Ouvrir". The scripted answer leaves
    // printing disabled.
    QCOMPARE(m_ui.shown, QStringList({"open|Ouvrir"}));
    QVERIFY(!m_w->findChild<QAction *>("actionImprimer")->isEnabled());
}

void TestMainWindowForm::quitEndsWithZero()
{
    // If Quitter fails to end the loop, the guard exits with 7 after 5 s, so the comparison fails
    // instead of hanging.
    QTimer guard; // ends the loop with another code if Quitter does not
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(5000);
    // Queued with zero delay so the trigger runs only once exec() has started the loop it is meant
    // to end. The m_w context drops the call if the window is gone.
    QTimer::singleShot(0, m_w, [this] { m_w->findChild<QAction *>("actionQuitter")->trigger(); });
    QCOMPARE(qApp->exec(), 0);
}

// At its smallest, frame included, the window fits a 1366 x 768 laptop
// screen beside a 40 px panel, with its status bar and the 19 verdicts in
// sight (the lower results scroll instead).
void TestMainWindowForm::fitsLaptopScreen()
{
    // 768 minus the 40 px panel gives 728, and minus 30 for a title bar gives 698, so the room is
    // 1366 x 698.
    const QSize room(1366, 728 - 30); // a window manager's title bar
    // Leaves the maximized state first; otherwise the resize below would have no effect on its
    // size.
    m_w->showNormal();
    QCoreApplication::processEvents();
    // Its layouts do not let it shrink below their minimum: asking for less
    // gives exactly that.
    m_w->resize(1, 1);
    // Pending layout requests are delivered first so the minimum sizes are settled before the size
    // is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    // The failure message prints the actual size, for example "1400 x 720".
    QVERIFY2(m_w->width() <= room.width() && m_w->height() <= room.height(),
        qPrintable(QStringLiteral("%1 x %2").arg(m_w->width()).arg(m_w->height())));
    const QRect window = m_w->rect();
    // A widget counts as visible when it is shown, its rectangle mapped into window coordinates
    // lies inside the window, and no ancestor clips any part of it.
    auto visible = [&](QWidget *w) {
        const QRect r(w->mapTo(m_w, QPoint(0, 0)), w->size());
        return w->isVisible() && window.contains(r) && w->visibleRegion().boundingRect() == w->rect();
    };
    QVERIFY(visible(m_w->findChild<QStatusBar *>("StatusBar")));
    for (int n = 1; n <= 19; ++n) {
        auto *icon = m_w->findChild<QLabel *>(QStringLiteral("IconT%1").arg(n));
        // Each verdict icon has to be at least 16 px high, not just technically inside the window.
        QVERIFY2(visible(icon) && icon->height() >= 16, qPrintable(icon->objectName()));
    }
    // Puts back the maximized state that later slots expect.
    m_w->showMaximized();
}

void TestMainWindowForm::shortcuts()
{
    const QList<QPair<const char *, QKeySequence>> keys {{"actionNouveau", QKeySequence(QStringLiteral("Ctrl+N"))},
        {"actionOuvrir", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"actionEnregistrer", QKeySequence(QStringLiteral("Ctrl+S"))},
        {"actionImprimer", QKeySequence(QStringLiteral("Ctrl+P"))},
        {"actionQuitter", QKeySequence(QStringLiteral("Ctrl+Q"))},
        {"actionSuivi", QKeySequence(QStringLiteral("Ctrl+T"))},
        {"actionDocumentation", QKeySequence(QStringLiteral("F1"))}};
    // Each listed action must carry exactly the key sequence given beside it.
    for (const auto &k : keys)
        QCOMPARE(m_w->findChild<QAction *>(k.first)->shortcut(), k.second);
}

// Creates the application object and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindowForm)
#include "tst_mainwindowform.moc"

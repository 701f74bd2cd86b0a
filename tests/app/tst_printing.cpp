// The page layout given a plain window and its form; printing the window
// to a PDF file through the real window, the page rasterised with pdftoppm
// and looked at where the results are.

#include "app/mainwindow.h"
#include "app/printing.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

#include <QPrinter>

namespace {

// A complete record from the instrument: verdicts, a curve, ratios, range.
const char kRecord[] = "Recup_courbe debut 01 7 \r"
                       "RESULT 01 T01 CORRECT 0 \r"
                       "RESULT 02 T02 DEFAUT 1 \r"
                       "V. 0 P 0 Y 1 2 3 4 5 6 7 8 9 10 \r"
                       "RAPPORT 0 x 48.71 y \r"
                       "RAPPORT 1 x 48.69 y \r"
                       "RAPPORT 2 x 48.75 y \r"
                       "Gamme 20kV x \r"
                       "Recup_courbe fin 01 00 7 \r";

void showRecord(MainWindow &w)
{
    QByteArray lines(kRecord);
    w.link().receive(lines);
    w.results().flushCurves();
    child<QPlainTextEdit>(w, "CommentText")->setPlainText(QStringLiteral("Transformateur vérifié"));
    // Never smaller than the window allows once shown: the offscreen screen
    // is smaller than that, and the window opens maximized on it.
    w.setWindowState(Qt::WindowNoState);
    w.resize(w.size().expandedTo(w.minimumSizeHint()));
    // Every layout at its settled size, so that what printing leaves behind
    // compares with a window at rest.
    for (QLayout *l : w.findChildren<QLayout *>())
        l->invalidate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

// What printing must leave as it found it.
struct WindowLook
{
    QPalette palette;
    QSize printMin, printMax;
    Qt::WindowStates state;
    QSize printSize;

    static WindowLook of(MainWindow &w)
    {
        QWidget *pw = child<QWidget>(w, "PrintWidget");
        return {w.palette(), pw->minimumSize(), pw->maximumSize(), w.windowState(), pw->size()};
    }
    bool operator==(const WindowLook &o) const
    {
        return palette == o.palette && printMin == o.printMin && printMax == o.printMax && state == o.state
            && printSize == o.printSize;
    }
};

char *toString(const WindowLook &l)
{
    return QTest::toString(QStringLiteral("min %1x%2 max %3x%4 state %5 size %6x%7")
                               .arg(l.printMin.width())
                               .arg(l.printMin.height())
                               .arg(l.printMax.width())
                               .arg(l.printMax.height())
                               .arg(int(l.state))
                               .arg(l.printSize.width())
                               .arg(l.printSize.height()));
}

// Pixels clearly darker than any disabled grey.
int darkPixels(const QImage &image, const QRect &area)
{
    int dark = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 90)
                ++dark;
    return dark;
}

const char *const kResultFields[] = {"Test1Edit", "Test13Edit", "TesT19Edit", "EditRapportL1", "leratio", "le_gamme"};

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageLayoutFitsAndRestores_data();
    void pageLayoutFitsAndRestores();
    void resultsAtFullContrastOnScreen();
    void printsOnePageAndRestoresTheWindow();
    void cancelChangesNothing();
    void unwritableOutputIsToldAndChangesNothing();
};

void TestPrinting::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setExtraPorts({});
    QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/config.xml"));
}

void TestPrinting::pageLayoutFitsAndRestores_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<double>("scale");
    // The form needs about 600 x 960 pixels (a fixed part above a scrolled
    // one that is shown whole).
    QTest::newRow("page larger than the form") << QSize(2000, 1500) << 1.0;
    QTest::newRow("page narrower") << QSize(300, 1500) << 0.0;
    QTest::newRow("page lower") << QSize(2000, 480) << 0.0;
}

void TestPrinting::pageLayoutFitsAndRestores()
{
    QFETCH(QSize, page);
    QFETCH(double, scale);
    QMainWindow window;
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    auto *fixed = new QWidget;
    fixed->setMinimumSize(600, 200);
    auto *area = new QScrollArea;
    auto *content = new QWidget;
    auto *tall = new QWidget;
    tall->setMinimumSize(500, 700);
    (new QVBoxLayout(content))->addWidget(tall);
    area->setWidget(content);
    area->setWidgetResizable(true);
    // Frameless, as the window's results area: the layout gives the area
    // its content's size, not counting a frame.
    area->setFrameShape(QFrame::NoFrame);
    layout->addWidget(fixed);
    layout->addWidget(area);
    window.setCentralWidget(form);
    window.resize(700, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPalette palette = window.palette();
    const QRect geometry = window.geometry();
    const QSize formMin = form->minimumSize(), formMax = form->maximumSize(), areaMin = area->minimumSize();
    {
        const Printing::PageLayout on(&window, form, page);
        QVERIFY(on.scale() > 0 && on.scale() <= 1);
        if (scale > 0)
            QCOMPARE(on.scale(), scale);
        // Laid out at the page's shape and scaled onto it whole.
        QVERIFY2(std::abs(form->width() * on.scale() - page.width()) < 1.5
                && std::abs(form->height() * on.scale() - page.height()) < 1.5,
            qPrintable(QStringLiteral("%1x%2 at %3").arg(form->width()).arg(form->height()).arg(on.scale())));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
        // Nothing cut, nothing overlapping, the scrolled part whole.
        QVERIFY(form->rect().contains(fixed->geometry()) && form->rect().contains(area->geometry()));
        QVERIFY(!fixed->geometry().intersects(area->geometry()));
        QVERIFY(fixed->width() >= 600 && fixed->height() >= 200);
        QVERIFY2(area->viewport()->height() >= content->minimumSizeHint().height(),
            qPrintable(QString::number(area->viewport()->height())));
    }
    QCOMPARE(window.palette(), palette);
    QCOMPARE(form->minimumSize(), formMin);
    QCOMPARE(form->maximumSize(), formMax);
    QCOMPARE(area->minimumSize(), areaMin);
    QCOMPARE(window.geometry(), geometry);
}

void TestPrinting::resultsAtFullContrastOnScreen()
{
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    showRecord(w);
    for (const char *name : kResultFields) {
        auto *field = child<QLineEdit>(w, name);
        QVERIFY2(!field->isEnabled(), name);
        QCOMPARE(field->palette().color(QPalette::Disabled, QPalette::Text),
            field->palette().color(QPalette::Active, QPalette::Text));
        QVERIFY2(darkPixels(field->grab().toImage(), field->rect()) > 0, name);
    }
}

void TestPrinting::printsOnePageAndRestoresTheWindow()
{
    QVERIFY2(QFileInfo(QStringLiteral(KVX2_PDFTOPPM)).isExecutable(), "pdftoppm (poppler-utils) is needed");
    QTemporaryDir dir;
    ScriptedUiServices ui;
    ui.acceptPrint = true;
    ui.printPdfFile = dir.filePath("page.pdf");
    MainWindow w(nullptr, &ui);
    QVERIFY(w.isMaximized());
    showRecord(w);
    QVERIFY(child<QAction>(w, "actionImprimer")->isEnabled());
    const WindowLook before = WindowLook::of(w);

    child<QAction>(w, "actionImprimer")->trigger();
    QCOMPARE(ui.shown, QStringList {"print"});
    QVERIFY(QFileInfo(ui.printPdfFile).size() > 0);
    QCoreApplication::processEvents();
    QCOMPARE(WindowLook::of(w), before);

    // Where the fields sit on the page: the window is wider than tall, so the
    // page is landscape, and the form is laid out and scaled as the print does.
    QVERIFY(w.width() > w.height());
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    QWidget *pw = child<QWidget>(w, "PrintWidget");
    QMap<QString, QRect> onPage;
    {
        const Printing::PageLayout layout(&w, pw, paint.size());
        QVERIFY(layout.scale() > 0 && layout.scale() <= 1);
        for (const char *name : kResultFields) {
            QWidget *field = child<QWidget>(w, name);
            const QRectF r(field->mapTo(pw, QPoint(0, 0)), field->size());
            onPage[name]
                = QRectF(r.topLeft() * layout.scale(), r.size() * layout.scale()).toRect().translated(paint.topLeft());
            // Nothing of the page is left outside it.
            QVERIFY2(QRect(QPoint(0, 0), pw->size()).contains(r.toRect()), name);
        }
    }
    QCOMPARE(WindowLook::of(w), before);

    QProcess raster;
    raster.start(QStringLiteral(KVX2_PDFTOPPM),
        {"-r", QString::number(printer.resolution()), "-png", ui.printPdfFile, dir.filePath("page")});
    QVERIFY(raster.waitForFinished(60000));
    QCOMPARE(raster.exitCode(), 0);
    const QStringList pages = QDir(dir.path()).entryList({"page*.png"});
    QCOMPARE(pages.size(), 1);
    const QImage page(dir.filePath(pages.first()));
    QVERIFY(!page.isNull());
    QVERIFY2(darkPixels(page, page.rect()) > 2000, "the page is blank");
    for (const char *name : kResultFields)
        QVERIFY2(darkPixels(page, onPage[name]) > 10, name);
}

void TestPrinting::cancelChangesNothing()
{
    QTemporaryDir dir;
    ScriptedUiServices ui;
    ui.acceptPrint = false;
    ui.printPdfFile = dir.filePath("page.pdf");
    MainWindow w(nullptr, &ui);
    showRecord(w);
    const WindowLook before = WindowLook::of(w);
    child<QAction>(w, "actionImprimer")->trigger();
    QCOMPARE(ui.shown, QStringList {"print"});
    QVERIFY(!QFile::exists(ui.printPdfFile));
    QCOMPARE(WindowLook::of(w), before);
}

void TestPrinting::unwritableOutputIsToldAndChangesNothing()
{
    QTemporaryDir dir;
    ScriptedUiServices ui;
    ui.acceptPrint = true;
    ui.printPdfFile = dir.filePath("missing/page.pdf");
    MainWindow w(nullptr, &ui);
    showRecord(w);
    const WindowLook before = WindowLook::of(w);
    child<QAction>(w, "actionImprimer")->trigger();
    QCOMPARE(ui.shown.size(), 2);
    QVERIFY(ui.shown.at(1).startsWith(QStringLiteral("critical|Erreur|")));
    QVERIFY(ui.shown.at(1).contains(ui.printPdfFile));
    QVERIFY(!QFile::exists(ui.printPdfFile));
    QCOMPARE(WindowLook::of(w), before);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"

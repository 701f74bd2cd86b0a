// The main window's live results: verdicts, curves, ratios and range, the
// debug window and the replay of capture files.

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "common/uiservices.h"
#include "capturereplay.h"
#include "curverefresher.h"
#include "recup_info.h"

#include <QDebug>
#include <QFile>
#include <QTextCursor>
#include <QTextStream>

#include <qwt_plot.h>

namespace {

// Each curve's legend title and pen colour; the titles are only marked for translation here and
// are translated later by retitleCurves under the "MainWindow" context.
struct CurveStyle
{
    const char *title;
    Qt::GlobalColor colour;
};

// Indexed by curve number, the same index that m_curve, m_curveData and cmd_values_received use,
// so the order of entries fixes which curve gets which colour and title.
const CurveStyle kCurveStyles[NB_CURVE] = {
    {QT_TRANSLATE_NOOP("MainWindow", "HT.A"), Qt::darkGreen},
    {QT_TRANSLATE_NOOP("MainWindow", "HT.B"), Qt::darkBlue},
    {QT_TRANSLATE_NOOP("MainWindow", "HT.C"), Qt::darkRed},
    {QT_TRANSLATE_NOOP("MainWindow", "bt.a"), Qt::green},
    {QT_TRANSLATE_NOOP("MainWindow", "bt.b"), Qt::blue},
    {QT_TRANSLATE_NOOP("MainWindow", "bt.c"), Qt::red},
};

const char kIconNone[] = ":/img/image/fond_check.png";
const char kIconOk[] = ":/img/image/fond_check_ok.png";
const char kIconNok[] = ":/img/image/fond_check_nok.png";

} // namespace

// Must run before any curve data arrives, since m_curveRefresher only exists once the last line
// here has run.
void MainWindow::setupPlot()
{
    for (int i = 0; i < NB_CURVE; ++i)
        m_curve[i].setPen(QPen(kCurveStyles[i].colour, 0));
    // Titles are set before the curves are attached, so the legend inserted below shows them from
    // the start.
    retitleCurves();
    for (QwtPlotCurve &c : m_curve) {
        c.attach(ui->reponsePlot);
        c.setLegendAttribute(QwtPlotCurve::LegendShowLine, true);
    }
    ui->reponsePlot->insertLegend(&m_legend, QwtPlot::TopLegend, -1);
    ui->reponsePlot->enableAxis(QwtPlot::yLeft, false);
    m_grid.enableX(false);
    m_grid.enableY(true);
    m_grid.setPen(QPen(Qt::darkGray, 0, Qt::DotLine));
    m_grid.attach(ui->reponsePlot);
    ui->reponsePlot->enableAxis(QwtPlot::xBottom, false);
    // Long records carry far more points than the canvas has pixels; drawing
    // only one point per pixel looks the same and keeps redraws cheap.
    for (QwtPlotCurve &c : m_curve)
        c.setPaintAttribute(QwtPlotCurve::FilterPoints, true);
    // The refresher keeps pointers into m_curve and m_curveData, so both arrays must outlive it.
    m_curveRefresher = new CurveRefresher(ui->reponsePlot, m_curve, m_curveData, NB_CURVE);
}

// tr() is called at each call rather than once, so calling this again after a language change
// retitles the legend.
void MainWindow::retitleCurves()
{
    for (int i = 0; i < NB_CURVE; ++i)
        m_curve[i].setTitle(tr(kCurveStyles[i].title));
}

void MainWindow::flushCurves()
{
    m_curveRefresher->flush();
}

void MainWindow::clearResults()
{
    m_recup_info->clearRecupText();
    for (QLineEdit *e : {ui->EditRapportL1, ui->EditRapportL2, ui->EditRapportL3, ui->leratio, ui->le_gamme})
        e->clear();
    // Points still waiting for a redraw belong to the record being replaced:
    // show them before their vectors go, so a curve keeps the old record's
    // points until the new record sends its own.
    m_curveRefresher->flush();
    for (QVector<QPointF> &data : m_curveData)
        data = QVector<QPointF>();
    // Every verdict goes back to neutral, with the unevaluated icon, not to failed.
    for (int i = 0; i < NB_TEST; ++i) {
        m_testOk[i] = false;
        m_iconTest[i]->setPixmap(QPixmap(QString::fromLatin1(kIconNone)));
    }
}

void MainWindow::setTestResult(uint index, bool isOk)
{
    // Unsigned comparison, so the check only has to reject indices above NB_TEST - 1.
    if (index > uint(NB_TEST - 1)) {
        qDebug() << "setTestResult(): can't set test result: " << index;
        return;
    }
    m_testOk[index] = isOk;
    m_iconTest[index]->setPixmap(QPixmap(QString::fromLatin1(isOk ? kIconOk : kIconNok)));
}

void MainWindow::cmd_deb_received(QString trame)
{
    clearResults();
    QTextCursor cursor = ui->CommentText->textCursor();
    cursor.movePosition(QTextCursor::Start);
    ui->CommentText->setTextCursor(cursor);
    ui->CommentText->insertPlainText(trame);
}

void MainWindow::cmd_result_received(uint n_test, bool isOk, QString com)
{
    // n_test counts from 1; an n_test of 0 wraps to the largest uint here and is rejected by the
    // check below.
    const uint index = n_test - 1;
    if (index > uint(NB_TEST - 1)) {
        qDebug() << "cmd_result_received(): n_test " << index << "> NB_TEST" << NB_TEST;
        return;
    }
    // A "clear" result resets the test to neutral and ignores isOk.
    if (com == QLatin1String("clear")) {
        m_testOk[index] = false;
        m_iconTest[index]->setPixmap(QPixmap(QString::fromLatin1(kIconNone)));
        return;
    }
    setTestResult(index, isOk);
}

void MainWindow::cmd_values_received(uint n_curve, QVector<QPointF> &data)
{
    if (n_curve > uint(NB_CURVE - 1)) {
        qDebug() << "cmd_values_received(): n_curve out of range";
        return;
    }
    // The new points go on the end of the vector; markDirty only schedules a redraw, which later
    // draws the segments that are new.
    m_curveData[n_curve] += data;
    m_curveRefresher->markDirty(int(n_curve));
}

void MainWindow::cmd_rapport_received(uint n_rapport, QString rapport)
{
    qDebug() << " n_rapport  " << n_rapport << " rapport  " << rapport;
    // Indices 0 to 3 map in order to the three line ratios and the overall ratio; the check below
    // keeps n_rapport inside these four fields.
    QLineEdit *const fields[] = {ui->EditRapportL1, ui->EditRapportL2, ui->EditRapportL3, ui->leratio};
    if (n_rapport > 3) {
        qDebug() << "cmd_rapport_received(): n_rapport out of range";
        return;
    }
    fields[n_rapport]->setText(rapport);
}

// The ratio text goes to the debug window through the raw-data path, so it loses its last
// character too.
void MainWindow::cmd_end_received(QString /*comment*/, QString gamme, QString ratio)
{
    ui->le_gamme->setText(gamme);
    cmd_raw_data_received(ratio);
}

void MainWindow::cmd_raw_data_received(QString data)
{
    // Drops the text's last character before it reaches the debug window.
    data.chop(1);
    m_recup_info->appendRecupText(data);
}

void MainWindow::on_actionDebug_triggered()
{
    m_recup_info->show();
    m_recup_info->raise();
}

void MainWindow::on_actionOuvrir_fichier_debug_triggered()
{
    const QString fileName = m_services->getOpenFileName(
        this, tr("Ouvrir"), m_currentPath + QStringLiteral("Data/"), QStringLiteral("*.txt"));
    if (fileName.isEmpty())
        return;
    qDebug() << "on_actionOuvrir_fichier_debug_triggered(): " << fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // Reset first so that state left from earlier input does not merge with the file's first line.
    m_parser.reset();
    QTextStream in(&file);
    // ISO-8859-1 maps each byte of the file to one character.
    in.setCodec("ISO-8859-1");
    while (!in.atEnd()) {
        const QByteArray wire = kvx2results::captureLineToWire(in.readLine());
        qDebug() << "fichier " << fileName << " temp  " << wire;
        m_buffer_recv = wire;
        qDebug() << " m_buffer_recv  " << m_buffer_recv;
        // Each captured line is turned back into wire bytes and parsed as received data would be,
        // one line at a time.
        m_parser.parse(m_buffer_recv);
    }
    file.close();
    // Printing and saving become available once a file has been replayed.
    ui->actionImprimer->setEnabled(true);
    ui->actionEnregistrer->setEnabled(true);
}

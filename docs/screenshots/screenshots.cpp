// Pictures of the real window, taken offscreen. Three uses, one program:
//
//   screenshots check OUTPUT_DIR PROGRAM_DIR [LANGUAGE...]
//     Every window of the program in each of its languages, Qt's own file
//     chooser, print dialog, message box and calendar as the window opens
//     them, and two checks:
//     - no text is cut off: a translation longer than the French it replaces
//       easily outgrows a label or a button laid out for the French;
//     - no French is left in another language: a text that reads the same as
//       in French, in the same place, went through no translation (words
//       that are the same in every language aside, see kNeutralWords).
//     PROGRAM_DIR holds kelvorix2_<code>.qm and qt_<code>.qm, as beside the
//     program. French is always taken first, as the reference. The pictures
//     go to OUTPUT_DIR/<code>/. Every finding is printed; the exit status is 1
//     when there is one.
//
//   screenshots manual OUTPUT_DIR CAPTURE [TRANSLATION.qm]
//     The user manual's pictures: the main window after replaying CAPTURE (as
//     an operator would with "ouvrir fichier debug") and the about box, in the
//     translation's language when the file exists, else in French.
//
//   screenshots readme OUTPUT.png CAPTURE
//     The README's picture (docs/screenshot.png): the same window, in French.
//
// The exit status is 2 on a usage or file error.

#include "app/mainwindow.h"
#include "app/printing.h"
#include "config/configfile.h"
#include "common/paths.h"
#include "config/xmlconfig.h"
#include "export/csvexportdialog.h"
#include "history/decisiondialog.h"
#include "history/historydialog.h"
#include "firmware/firmwaredialog.h"
#include "app/aboutdialog.h"
#include "maintenance/patchdialog.h"
#include "maintenance/cutoffdialog.h"
#include "maintenance/recordchoicedialog.h"
#include "maintenance/startrangedialog.h"
#include "maintenance/batterydialog.h"
#include "results/recup_info.h"
#include "trend/trenddialog.h"
#include "tests/support/scriptedservices.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSerialPort>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

/// The sent marks of this laptop's records; the server itself is never asked.
class ShownServer : public ServerRowSource
{
public:
    QHash<QString, SentState> sent;

    QHash<QString, SentState> sentStates() override { return sent; }
    void search(const QString &, const QVector<RecordData::Verdict> &, int, const RowsFound &found) override
    {
        found({}, QString());
    }
    void fetch(qint64, const Fetched &fetched) override { fetched(QString(), QString()); }
};

/// A transformer tested yearly since 2011: this laptop's tests and two a
/// colleague's laptop sent to the server, one test without a vector group
/// (not assessed), a check failing since 2019 and a drift of phase B in the
/// newest.
class SampleTrend : public TrendSource
{
public:
    QVector<TrendRecord> laptopRecords(const TransformerKey &) override
    {
        QVector<TrendRecord> tests;
        const double nominal = 20000.0 / 410.0;
        const double drift[][3] = {{0.05, 0.02, -0.03}, {0.06, 0.04, -0.02}, {0.04, 0.03, -0.04},
            {0.07, 0.12, -0.02}, {0.05, 0.18, -0.03}, {0.06, 0.26, -0.01}, {0.05, 0.41, -0.02}, {0.06, 0.58, -0.03},
            {0.05, 0.79, -0.02}};
        for (int i = 0; i < 9; ++i) {
            TrendRecord t;
            RecordData &r = t.summary;
            t.date = QDate(2011 + i * 13 / 8, 3 + i % 7, 4 + i * 3);
            t.stamp = QDateTime(t.date, QTime(9, 30));
            r.date = t.date.toString(QStringLiteral("dd/MM/yyyy"));
            r.poste = QStringLiteral("Poste Saint-Rémi");
            r.numTransfo = QStringLiteral("T7");
            r.codeGdo = QStringLiteral("451");
            r.releveur = i < 5 ? QStringLiteral("J. Martin") : QStringLiteral("A. Lefèvre");
            r.fabricant = QStringLiteral("France Transfo");
            r.puissance = QStringLiteral("250 kVA");
            r.tensionHt1 = QStringLiteral("20 kV");
            r.tensionBt = QStringLiteral("410 V");
            r.fusible = QStringLiteral("Oui");
            if (i != 2)
                r.nameplate = {QStringLiteral("Dyn11"), QStringLiteral("0"), QStringLiteral("2.5"), QStringLiteral("4")};
            r.tests.fill(RecordData::Verdict::Pass);
            if (i >= 6)
                r.tests[13] = RecordData::Verdict::Fail;
            if (i == 4)
                r.tests[16] = RecordData::Verdict::None;
            for (size_t p = 0; p < 3; ++p)
                r.ratios[p] = QString::number(nominal * (1 + drift[i][p] / 100), 'f', 2);
            t.sha256 = QString::fromLatin1(
                QCryptographicHash::hash(r.date.toUtf8(), QCryptographicHash::Sha256).toHex());
            t.onThisLaptop = i != 3 && i != 5;
            t.laptop = t.onThisLaptop ? QString() : QStringLiteral("PC-ATELIER");
            t.path = t.onThisLaptop ? QStringLiteral("/screenshots/%1.kv2").arg(i) : QString();
            tests << t;
        }
        return tests;
    }
    bool hasServer() const override { return false; }
    void serverRecords(const TransformerKey &, const Found &found) override { found({}, QString()); }
    void fetch(qint64, const Fetched &fetched) override { fetched(QString(), QString()); }
};

/// The transformer's file of the sample transformer, filled.
void showTrendSample(TrendDialog &d)
{
    d.start();
    d.resize(1356, 700);
}

const QStringList kLanguages {QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("ng"), QStringLiteral("sv")};

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{ }

// Lets posted layout requests, language changes and redraws run.
void settle(int ms = 50)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

// The text as drawn: "&&" is one ampersand, a single '&' only underlines.
QString withoutMnemonics(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                s += text.at(++i);
            continue;
        }
        s += text.at(i);
    }
    return s;
}

int widestLine(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

int lineCount(const QString &text)
{
    return text.count(QLatin1Char('\n')) + 1;
}

QString oneLine(const QString &text)
{
    QString s = text.simplified();
    if (s.size() > 60)
        s = s.left(57) + QStringLiteral("...");
    return s;
}

// How much of the widget its ancestors up to the window leave visible, in its
// own coordinates: a child placed by hand past its parent's edge is cut there
// however wide it is itself. What a scroll area holds is reachable by
// scrolling: its viewport does not cut it.
QRect visibleRect(QWidget *w)
{
    QRect r = w->rect();
    QWidget *win = w->window();
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p)
            break;
        r &= QRect(p->mapTo(win, QPoint(0, 0)) - w->mapTo(win, QPoint(0, 0)), p->size());
        if (p == win)
            break;
    }
    return r;
}

struct Finding
{
    QString objectName;
    QString text;
    int needs;
    int has;
    bool height;
};

class Checker
{
public:
    int checked = 0;
    QList<Finding> cut;

    void checkWindow(QWidget *window)
    {
        // A part of a window (the printed page) is checked as its window would be.
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (w->window() != window->window() || !w->isVisible())
                continue;
            if (auto *l = qobject_cast<QLabel *>(w))
                checkLabel(l);
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                checkButton(b);
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                checkGroupBox(g);
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                checkLineEdit(e);
            else if (auto *c = qobject_cast<QComboBox *>(w)) {
                // The file chooser's folder: a path is as long as it is, and
                // Qt shortens it on purpose.
                if (c->objectName() != QLatin1String("lookInCombo"))
                    checkComboBox(c);
            }
            else if (auto *t = qobject_cast<QTabBar *>(w))
                checkTabBar(t);
        }
    }

private:
    static QString nameOf(QWidget *w)
    {
        if (!w->objectName().isEmpty())
            return w->objectName();
        // Unnamed ones (a combo box's line edit, a dialog button box's
        // buttons) are found through the nearest named ancestor.
        QString path = QLatin1String(w->metaObject()->className());
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            if (!p->objectName().isEmpty())
                return p->objectName() + QLatin1Char('/') + path;
        }
        return path;
    }

    // What the ancestors cut off the widget's width, taken from its text's room.
    static int clippedWidth(QWidget *w) { return w->width() - visibleRect(w).width(); }
    static int clippedHeight(QWidget *w) { return w->height() - visibleRect(w).height(); }

    // height: the text's second direction, counted with its first.
    void verdict(QWidget *w, const QString &text, int needs, int has, bool height = false)
    {
        if (!height)
            ++checked;
        if (needs > has)
            cut << Finding {nameOf(w), oneLine(text), needs, has, height};
    }

    void checkLabel(QLabel *l)
    {
        const QString raw = l->text();
        if (raw.trimmed().isEmpty())
            return;
        const bool rich
            = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(raw));
        const int margin = l->margin();
        QRect room = l->contentsRect().adjusted(margin, margin, -margin, -margin);
        // QLabel indents a framed label's text by half an 'x' on the side it
        // is aligned to.
        int indent = l->indent();
        if (indent < 0 && l->frameWidth() > 0)
            indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        if (indent > 0 && (l->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
            room.setWidth(room.width() - indent);
        const int hasW = room.width() - clippedWidth(l);
        const int hasH = room.height() - clippedHeight(l);

        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        if (rich)
            doc.setHtml(raw);
        else
            doc.setPlainText(withoutMnemonics(raw));
        const QString shown = rich ? doc.toPlainText() : withoutMnemonics(raw);

        if (l->wordWrap()) {
            // Wrapped text only needs the height its width gives it, and no
            // single word wider than the line.
            int word = 0;
            for (const QString &part : shown.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                word = std::max(word, l->fontMetrics().horizontalAdvance(part));
            verdict(l, shown, word, hasW);
            doc.setTextWidth(std::max(hasW, 1));
            verdict(l, shown, qCeil(doc.size().height()), hasH, true);
            return;
        }
        const int needW = rich ? qCeil(doc.idealWidth()) : widestLine(l->fontMetrics(), withoutMnemonics(raw));
        verdict(l, shown, needW, hasW);
        // Too low a box cuts lines, or the glyphs' tops or tails, off. A
        // single line's box is the font's height, higher than its glyphs, so
        // what counts is where the glyphs' pixels land for the label's
        // vertical alignment.
        if (rich || lineCount(shown) > 1) {
            const int needH = rich ? qCeil(doc.size().height()) : lineCount(shown) * l->fontMetrics().lineSpacing();
            verdict(l, shown, needH, hasH, true);
            return;
        }
        const QFontMetrics fm = l->fontMetrics();
        const QRect ink = fm.tightBoundingRect(shown);
        int baseline = room.top() + (room.height() - fm.height()) / 2 + fm.ascent();
        if (l->alignment() & Qt::AlignTop)
            baseline = room.top() + fm.ascent();
        else if (l->alignment() & Qt::AlignBottom)
            baseline = room.bottom() + 1 - fm.descent();
        const QRect seen = visibleRect(l);
        const int top = std::max(room.top(), seen.top());
        const int bottom = std::min(room.bottom(), seen.bottom());
        const int overTop = std::max(0, top - (baseline + ink.top()));
        const int overBottom = std::max(0, baseline + ink.bottom() - bottom);
        const int hasInk = bottom - top + 1;
        verdict(l, shown, overTop + overBottom > 0 ? hasInk + overTop + overBottom : ink.height(), hasInk, true);
    }

    void checkButton(QAbstractButton *b)
    {
        const QString text = withoutMnemonics(b->text());
        if (text.trimmed().isEmpty())
            return;
        int needs = b->sizeHint().width();
        if (auto *p = qobject_cast<QPushButton *>(b)) {
            // The style makes a push button with text at least 80 px wide by
            // habit, not for its text: measure the text with the style's
            // margins around it instead.
            QStyleOptionButton opt;
            opt.initFrom(p);
            opt.text = p->text();
            opt.icon = p->icon();
            opt.iconSize = p->iconSize();
            opt.features = QStyleOptionButton::None;
            if (p->isFlat())
                opt.features |= QStyleOptionButton::Flat;
            if (p->menu())
                opt.features |= QStyleOptionButton::HasMenu;
            if (p->autoDefault())
                opt.features |= QStyleOptionButton::AutoDefaultButton;
            if (p->isDefault())
                opt.features |= QStyleOptionButton::DefaultButton;
            const int probe = 1000;
            const int margins
                = p->style()->sizeFromContents(QStyle::CT_PushButton, &opt, QSize(probe, 20), p).width() - probe;
            int content = widestLine(p->fontMetrics(), text);
            if (!p->icon().isNull())
                content += p->iconSize().width() + 4;
            if (p->menu())
                content += p->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, p);
            needs = content + margins;
        }
        verdict(b, text, needs, b->width() - clippedWidth(b));
    }

    void checkGroupBox(QGroupBox *g)
    {
        const QString title = withoutMnemonics(g->title());
        if (title.trimmed().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = Qt::Alignment(g->alignment());
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        QRect check;
        if (g->isCheckable())
            check = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, g);
        // The title sits between the frame's side margins; the label rect is
        // as wide as the title, whether the box has room for it or not.
        const int left = g->isCheckable() ? std::min(label.left(), check.left()) : label.left();
        const int needs = g->isCheckable() ? label.right() - check.left() + 1 : label.width();
        const int margin = (g->alignment() & Qt::AlignHCenter) ? 0 : left;
        verdict(g, title, needs, g->width() - 2 * margin - clippedWidth(g));
    }

    void checkLineEdit(QLineEdit *e)
    {
        const QString text = e->text().isEmpty() ? e->placeholderText() : e->displayText();
        if (text.trimmed().isEmpty())
            return;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const QMargins tm = e->textMargins();
        // QLineEdit keeps 2 px free on each side of its text, and 1 px for
        // the cursor: a text that needs that pixel is elided or scrolled.
        const int has = r.width() - tm.left() - tm.right() - 2 * 2 - 1 - clippedWidth(e);
        // A path (the print dialog's output file) is as long as the folder
        // it lies in, which is wherever the program runs from: the field
        // scrolls it, and what it must show whole is the file's own name.
        const QString shown = QDir::isAbsolutePath(text) ? QFileInfo(text).fileName() : text;
        verdict(e, text, e->fontMetrics().horizontalAdvance(shown), has);
    }

    void checkComboBox(QComboBox *c)
    {
        const QString text = c->currentText();
        if (text.trimmed().isEmpty())
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        opt.currentText = text;
        opt.subControls = QStyle::SC_All;
        int has = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        int needs = c->fontMetrics().horizontalAdvance(text);
        if (!c->itemIcon(c->currentIndex()).isNull())
            needs += c->iconSize().width() + 4;
        // An editable one shows its text in its line edit, checked as such.
        if (c->isEditable())
            return;
        verdict(c, text, needs, has - clippedWidth(c));
    }

    void checkTabBar(QTabBar *t)
    {
        const QRect bar = t->rect();
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i))
                continue;
            const QString text = withoutMnemonics(t->tabText(i));
            if (text.trimmed().isEmpty())
                continue;
            QStyleOptionTab opt;
            opt.initFrom(t);
            opt.shape = t->shape();
            opt.text = t->tabText(i);
            const QRect r = t->tabRect(i);
            // A tab scrolled out of the bar is as cut as a narrow one.
            const QRect seen = r & bar;
            int has = seen.width() - t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, t);
            if (!t->tabIcon(i).isNull())
                has -= t->iconSize().width() + 4;
            for (auto side : {QTabBar::LeftSide, QTabBar::RightSide}) {
                if (QWidget *button = t->tabButton(i, side))
                    has -= button->width();
            }
            ++checked;
            const int needs = t->fontMetrics().horizontalAdvance(text);
            if (needs > has)
                cut << Finding {nameOf(t) + QStringLiteral("[%1]").arg(i), oneLine(text), needs, has, false};
        }
    }
};


// ---- French left in another language ----

// Words that read the same in every language: product and company names,
// units, "OK", the boot loader's commands, and the HT/BT terminal names that
// the manuals explain. Vector groups (Dyn11, YNd11) are names too.
const QStringList kNeutralWords {QStringLiteral("KELVORANTE"), QStringLiteral("KVX"), QStringLiteral("Kelvorix"),
    QStringLiteral("DAXO"), QStringLiteral("Daxo"), QStringLiteral("SA"), QStringLiteral("ATMega"),
    QStringLiteral("PDF"), QStringLiteral("CSV"), QStringLiteral("UTF"), QStringLiteral("BOM"), QStringLiteral("OK"),
    QStringLiteral("HT"), QStringLiteral("BT"), QStringLiteral("bt"), QStringLiteral("kV"), QStringLiteral("kVA"),
    QStringLiteral("mV"), QStringLiteral("ms"), QStringLiteral("RESET"), QStringLiteral("Fill"), QStringLiteral("Ram"),
    QStringLiteral("Write"), QStringLiteral("Read")};
const QRegularExpression kVectorGroup(QStringLiteral("^(D|Y|Z|YN|ZN)(d|y|z)n?$"));

// Words a language writes exactly as French does, each checked in that
// language: a text made only of these and of neutral words is no French left
// over. The month names come from the locale.
const QMap<QString, QStringList> kSameAsFrench {
    {QStringLiteral("en"),
        {QStringLiteral("Date"), QStringLiteral("Debug"), QStringLiteral("Documentation"),
            QStringLiteral("Information"), QStringLiteral("minutes"), QStringLiteral("Options"),
            QStringLiteral("Page"), QStringLiteral("RATIO"), QStringLiteral("Type"), QStringLiteral("Verdict"),
            QStringLiteral("Version")}},
    {QStringLiteral("ng"),
        {QStringLiteral("Analyse"), QStringLiteral("mai"), QStringLiteral("mars"), QStringLiteral("Type")}},
    {QStringLiteral("sv"), {QStringLiteral("Information"), QStringLiteral("mars"), QStringLiteral("Version")}},
};

// Texts that are never translated: the language names of the menu, each in
// its own language, the maker's postal address and the record a decision is
// about, as its file names it (by the label's name).
const QStringList kLanguageNames {
    QStringLiteral("Français"), QStringLiteral("English"), QStringLiteral("Norsk"), QStringLiteral("Svensk")};
const QStringList kNotTranslated {QStringLiteral("AdressLabel:text"), QStringLiteral("recordLabel:text")};

// True when text holds a word of the language: two letters or more in a row,
// neither neutral nor written alike in that language. File paths, e-mail and
// web addresses and dotted or slashed names ("HT.A", "RTS/DTR") hold none.
bool hasWords(const QString &text, const QStringList &sameWords)
{
    static const QRegularExpression name(QStringLiteral("\\S*[/@]\\S*|\\S+\\.\\p{L}\\S*"));
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    const QString words = QString(text).remove(name);
    for (auto it = word.globalMatch(words); it.hasNext();) {
        const QString w = it.next().captured();
        if (!kNeutralWords.contains(w) && !kVectorGroup.match(w).hasMatch() && !sameWords.contains(w))
            return true;
    }
    return false;
}

QString plainText(const QString &text, Qt::TextFormat format)
{
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        return doc.toPlainText();
    }
    return withoutMnemonics(text);
}

struct ShownText
{
    QString key; ///< the same widget and property in every language
    QString text;
};

// Every text a window shows, or shows on a click (its menus, tooltips and
// list entries), under a key that names the same place in every language.
// The operator's own data (what is typed in a field, the records listed) and
// the manufacturers' names of the configuration are not the program's texts.
class ShownTexts
{
public:
    explicit ShownTexts(const QStringList &names)
        : m_names(names)
    { }

    QList<ShownText> of(QWidget *window)
    {
        m_texts.clear();
        add(window, window, QStringLiteral("title"), window->windowTitle());
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (auto *menu = qobject_cast<QMenu *>(w)) {
                addMenu(window, menu);
                continue;
            }
            if (w->window() != window->window() || !w->isVisible())
                continue;
            add(window, w, QStringLiteral("tooltip"), w->toolTip());
            if (auto *l = qobject_cast<QLabel *>(w))
                add(window, w, QStringLiteral("text"), plainText(l->text(), l->textFormat()));
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                add(window, w, QStringLiteral("text"), withoutMnemonics(b->text()));
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                add(window, w, QStringLiteral("title"), withoutMnemonics(g->title()));
            else if (auto *e = qobject_cast<QLineEdit *>(w)) {
                add(window, w, QStringLiteral("placeholder"), e->placeholderText());
                // A field the operator cannot type into shows the program's text.
                if (e->isReadOnly() && !qobject_cast<QComboBox *>(e->parentWidget()))
                    add(window, w, QStringLiteral("text"), e->text());
            } else if (auto *c = qobject_cast<QComboBox *>(w)) {
                for (int i = 0; i < c->count(); ++i) {
                    if (!m_names.contains(c->itemText(i)))
                        add(window, w, QStringLiteral("item%1").arg(i), c->itemText(i));
                }
            } else if (auto *t = qobject_cast<QTabBar *>(w)) {
                for (int i = 0; i < t->count(); ++i)
                    add(window, w, QStringLiteral("tab%1").arg(i), withoutMnemonics(t->tabText(i)));
            } else if (auto *h = qobject_cast<QHeaderView *>(w)) {
                if (QAbstractItemModel *model = h->model()) {
                    for (int i = 0; i < h->count(); ++i)
                        add(window, w, QStringLiteral("header%1").arg(i),
                            model->headerData(i, h->orientation()).toString());
                }
            }
        }
        return m_texts;
    }

private:
    // The widget's object names from the window down; an unnamed one by its
    // class and its rank among its siblings of that class.
    static QString keyOf(QWidget *window, QObject *o)
    {
        QStringList parts;
        for (QObject *p = o; p && p != window; p = p->parent()) {
            QString part = p->objectName();
            if (part.isEmpty()) {
                int rank = 0;
                if (p->parent()) {
                    for (QObject *sibling : p->parent()->children()) {
                        if (sibling == p)
                            break;
                        rank += sibling->metaObject() == p->metaObject();
                    }
                }
                part = QStringLiteral("%1#%2").arg(QLatin1String(p->metaObject()->className())).arg(rank);
            }
            parts.prepend(part);
        }
        return parts.join(QLatin1Char('/'));
    }

    void add(QWidget *window, QObject *o, const QString &what, const QString &text)
    {
        if (!text.trimmed().isEmpty())
            m_texts << ShownText {keyOf(window, o) + QLatin1Char(':') + what, text};
    }

    void addMenu(QWidget *window, QMenu *menu)
    {
        add(window, menu, QStringLiteral("title"), withoutMnemonics(menu->title()));
        const QList<QAction *> actions = menu->actions();
        for (int i = 0; i < actions.size(); ++i) {
            QAction *a = actions.at(i);
            // A submenu's entry is its title, taken with the submenu.
            if (a->isSeparator() || a->menu())
                continue;
            const QString name = a->objectName().isEmpty() ? QStringLiteral("action#%1").arg(i) : a->objectName();
            add(window, menu, name, withoutMnemonics(a->text()));
            add(window, menu, name + QStringLiteral(".tooltip"), a->toolTip() == a->text() ? QString() : a->toolTip());
        }
    }

    QStringList m_names;
    QList<ShownText> m_texts;
};

// The texts of language that read as they do in French, in the same places.
QStringList untranslated(
    const QString &language, const QList<ShownText> &texts, const QMap<QString, QString> &french)
{
    QStringList found;
    const QStringList same = kSameAsFrench.value(language);
    for (const ShownText &t : texts) {
        const auto it = french.constFind(t.key);
        if (it == french.constEnd() || *it != t.text || !hasWords(t.text, same) || kLanguageNames.contains(t.text)
            || kNotTranslated.contains(t.key))
            continue;
        found << t.key + QStringLiteral(": ") + oneLine(t.text);
    }
    return found;
}

// The window's file chooser, print dialog and message boxes: the real Qt
// ones when one is asked for (each checked and pictured while it is open,
// then closed unanswered), the scripted answers otherwise.
class SeenDialogs : public ScriptedUiServices
{
public:
    /// The next real dialog goes to this, then is closed.
    std::function<void(QWidget *)> onShown;

    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        if (!onShown)
            return ScriptedUiServices::getOpenFileName(parent, caption, dir, filter);
        watch();
        return QtUiServices().getOpenFileName(parent, caption, dir, filter);
    }
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) override
    {
        if (!onShown)
            return ScriptedUiServices::question(parent, title, text, buttons, defaultButton);
        watch();
        return QtUiServices().question(parent, title, text, buttons, defaultButton);
    }
    bool execPrintDialog(QPrinter *printer, QWidget *parent) override
    {
        if (!onShown)
            return ScriptedUiServices::execPrintDialog(printer, parent);
        watch();
        return QtUiServices().execPrintDialog(printer, parent);
    }

private:
    // Runs inside the dialog's own event loop, once it is up.
    void watch()
    {
        auto seen = std::move(onShown);
        onShown = nullptr;
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [seen, timer, poll] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog && timer->elapsed() < 5000) {
                QTimer::singleShot(20, *poll);
                return;
            }
            seen(dialog);
            if (dialog)
                dialog->reject();
            *poll = nullptr; // let go of itself
        };
        QTimer::singleShot(0, *poll);
    }
};

// The room a 1366 x 768 laptop screen leaves beside a 40 px panel, and what a
// window manager's frame takes around the window (offscreen there is none).
const QSize kLaptopArea(1366, 728);
constexpr int kTitleBarHeight = 30;
constexpr int kFrameBorder = 1;

// The main window as a technician sees it after a test: the identification
// typed in, the capture replayed through the window's own action.
void showSample(MainWindow &w, ScriptedUiServices &services, const QString &capture, bool french, QSize size)
{
    w.showNormal();
    w.resize(size);
    w.findChild<QLineEdit *>(QStringLiteral("NameEdit"))->setText(QStringLiteral("J. Martin"));
    w.findChild<QLineEdit *>(QStringLiteral("NamePosteEdit"))->setText(QStringLiteral("Poste Les Vignes"));
    w.findChild<QLineEdit *>(QStringLiteral("NumTranfoEdit"))->setText(QStringLiteral("T-2231"));
    w.findChild<QPlainTextEdit *>(QStringLiteral("CommentText"))
        ->setPlainText(french ? QStringLiteral("Cuve propre, pas de fuite.") : QStringLiteral("Tank clean, no leak."));
    services.fileAnswers.enqueue(capture);
    w.findChild<QAction *>(QStringLiteral("actionOuvrir_fichier_debug"))->trigger();
    settle(800);
    w.results().flushCurves();
    settle();
}

bool savePicture(QWidget &widget, const QString &path)
{
    if (widget.grab().save(path))
        return true;
    err() << "screenshots: cannot write " << path << "\n";
    return false;
}

int manualPictures(const QStringList &args)
{
    if (args.size() < 4 || args.size() > 5) {
        err() << "usage: screenshots manual OUTPUT_DIR CAPTURE [TRANSLATION.qm]\n";
        return 2;
    }
    const QDir out(args.at(2));
    if (!QDir().mkpath(out.absolutePath()))
        return 2;
    QTranslator translator;
    const bool translated = args.size() == 5 && QFileInfo::exists(args.at(4)) && translator.load(args.at(4));
    if (translated)
        QCoreApplication::installTranslator(&translator);
    ScriptedUiServices services;
    MainWindow w(nullptr, &services);
    showSample(w, services, args.at(3), !translated, QSize(1280, 960));
    if (!savePicture(w, out.filePath(QStringLiteral("main_window.png"))))
        return 2;
    {
        SampleTrend source;
        TrendDialog trend(source, services, QStringLiteral("Poste Saint-Rémi"), QStringLiteral("T7"), {}, &w);
        showTrendSample(trend);
        trend.show();
        settle(100);
        if (!savePicture(trend, out.filePath(QStringLiteral("trend.png"))))
            return 2;
    }
    aboutDialog about(&w);
    about.show();
    settle(100);
    return savePicture(about, out.filePath(QStringLiteral("about.png"))) ? 0 : 2;
}

int readmePicture(const QStringList &args)
{
    if (args.size() != 4) {
        err() << "usage: screenshots readme OUTPUT.png CAPTURE\n";
        return 2;
    }
    ScriptedUiServices services;
    MainWindow w(nullptr, &services);
    // The window as it opens on a laptop: the screen's room less the frame.
    const QSize laptop(kLaptopArea.width() - 2 * kFrameBorder,
        kLaptopArea.height() - kTitleBarHeight - kFrameBorder);
    showSample(w, services, args.at(3), true, laptop);
    return savePicture(w, args.at(2)) ? 0 : 2;
}


struct WindowResult
{
    int checked = 0;
    int cut = 0;
    int texts = 0;
    int untranslated = 0;
};

class Run
{
public:
    Run(const QDir &outDir, const QString &programDir)
        : m_outDir(outDir)
        , m_programDir(programDir)
    { }

    QStringList windowOrder;
    QMap<QString, QMap<QString, WindowResult>> results; // window -> language -> counts
    int totalCut = 0;
    int totalUntranslated = 0;
    bool failed = false;

    bool language(const QString &code)
    {
        if (!loadTranslators(code))
            return false;
        m_lang = code;
        const QDir dir(m_outDir.filePath(code));
        if (!QDir().mkpath(dir.absolutePath())) {
            err() << "screenshots: cannot create " << dir.absolutePath() << "\n";
            return false;
        }
        m_dir = dir;

        // The window starts in the language its configuration holds, which
        // takes the locale with it. Its translations are not beside this
        // program but already installed: it is told of them as when it loads
        // them, and retranslates what it shows.
        if (!setConfigLanguage(code))
            return false;
        SeenDialogs services;
        MainWindow w(nullptr, &services);
        // The manuals' pictures start in French, as a first start does.
        if (!setConfigLanguage(QStringLiteral("fr")))
            return false;
        {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(&w, &change);
        }
        w.showNormal();
        w.resize(1366, 768);
        settle(300);
        take(&w, QStringLiteral("main_window"));
        // Its layouts do not let it shrink below their minimum: asking for
        // less gives exactly that.
        w.resize(1, 1);
        settle();
        take(&w, QStringLiteral("main_window_minimum"), QStringLiteral("main_window_min"));
        checkFitsLaptop(w);
        w.resize(1366, 768);
        settle();
        // The page "Imprimer" prints from this window: A4 landscape.
        {
            QPrinter printer(QPrinter::ScreenResolution);
            printer.setPageOrientation(QPageLayout::Landscape);
            QWidget *page = w.findChild<QWidget *>(QStringLiteral("PrintWidget"));
            const Printing::PageLayout layout(
                &w, page, printer.pageLayout().paintRectPixels(printer.resolution()).size());
            settle();
            take(page, QStringLiteral("printed_page"));
        }
        settle();

        if (auto *debug = w.findChild<recup_info *>()) {
            debug->setRecupText(QStringLiteral("DEBUT ENREG 03\n...\nFIN ENREG 03"));
            showAndTake(debug, QStringLiteral("recup_info"));
            debug->hide();
        } else {
            err() << "screenshots: the main window has no debug window\n";
            failed = true;
        }

        {
            aboutDialog d(&w);
            showAndTake(&d, QStringLiteral("aboutDialog"));
        }
        {
            RecordChoiceDialog d(&w);
            d.setNewestRecord(10);
            showAndTake(&d, QStringLiteral("recup_enreg"));
        }
        {
            CutoffDialog d(&w);
            d.setDelay(300);
            showAndTake(&d, QStringLiteral("recup_cutoff"));
        }
        {
            StartRangeDialog d(&w);
            d.setRange(1);
            showAndTake(&d, QStringLiteral("recup_gamme"));
        }
        {
            BatteryDialog d(&w);
            const xmlconfig config(Paths::forProgram().configFile(), xmlconfig::Read);
            d.setBatteries(config.getPiles());
            showAndTake(&d, QStringLiteral("recup_pile"));
        }
        {
            PatchDialog d(&w);
            d.setPatchName(QCoreApplication::translate("MainWindow", "Court-circuit"));
            showAndTake(&d, QStringLiteral("maj_param"));
        }
        {
            CsvExportDialog d(&w);
            showAndTake(&d, QStringLiteral("CsvExportDialog"));
        }
        {
            QVector<IndexedRecord> records(2);
            const QStringList dates {QStringLiteral("14/05/2024"), QStringLiteral("02/06/2025")};
            for (int i = 0; i < records.size(); ++i) {
                IndexedRecord &r = records[i];
                r.valid = true;
                r.fileName = QStringLiteral("Poste Saint-Rémi_T7_451-%1.kv2").arg(i);
                r.summary.poste = QStringLiteral("Poste Saint-Rémi");
                r.summary.numTransfo = QStringLiteral("T7");
                r.summary.date = dates.at(i);
                r.summary.codeGdo = QStringLiteral("451");
                r.summary.puissance = QStringLiteral("250 kVA");
                r.summary.tests.fill(i == 0 ? RecordData::Verdict::Pass : RecordData::Verdict::Fail);
            }
            {
                HistoryDialog d(records, RatioBasis::LineVoltages, &w);
                showAndTake(&d, QStringLiteral("HistoryDialog"));
            }
            // With a fleet server: the scope switch and the sending column.
            ShownServer shown;
            for (int i = 0; i < records.size(); ++i) {
                records[i].path = QStringLiteral("/screenshots/") + records[i].fileName;
                shown.sent.insert(records[i].path, i == 0 ? SentState::Sent : SentState::Waiting);
            }
            HistoryDialog d(records, RatioBasis::LineVoltages, &w);
            d.enableServerScope(&shown);
            showAndTake(&d, QStringLiteral("HistoryDialog_server"));
        }
        {
            SampleTrend source;
            TrendDialog d(source, services, QStringLiteral("Poste Saint-Rémi"), QStringLiteral("T7"), {}, &w);
            showTrendSample(d);
            d.show();
            settle();
            take(&d, QStringLiteral("suiviDialog"));
            d.hide();
        }
        {
            // An engineer's decision, sending a record back with a comment.
            DecisionDialog d(QStringLiteral("Poste Saint-Rémi — T7 — 02/06/2025"), QString(), [] {}, &w);
            if (auto *rework = d.findChild<QAbstractButton *>(QStringLiteral("reworkButton")))
                rework->click();
            if (auto *comment = d.findChild<QPlainTextEdit *>(QStringLiteral("commentEdit")))
                comment->setPlainText(QStringLiteral("Rapport HT.B / BT.B : mesure à refaire."));
            showAndTake(&d, QStringLiteral("DecisionDialog"));
        }
        {
            // Never opened: nothing reaches a port, whatever the dialog does.
            QSerialPort closed;
            FirmwareDialog d(&closed, &services, &w);
            d.setImagePath(QStringLiteral("Maj/KVX2_V501.hex"));
            d.show();
            settle();
            if (auto *more = d.findChild<QToolButton *>(QStringLiteral("toolButton")))
                more->click();
            else {
                err() << "screenshots: FirmwareDialog has no toolButton for its manual controls\n";
                failed = true;
            }
            settle();
            take(&d, QStringLiteral("DialogTelech"));
            d.hide();
        }
        takeQtDialogs(w, services);
        w.hide();
        settle();
        return !failed;
    }

private:
    // The language the window's configuration holds, beside this program;
    // also takes the configuration's manufacturers.
    bool setConfigLanguage(const QString &code)
    {
        const QString configFile = Paths::forProgram().configFile();
        kvx2config::ensureConfigFile(configFile);
        xmlconfig config(configFile, xmlconfig::Update);
        config.setCurrentLanguage(code);
        m_names = config.getFabricants();
        m_names.removeAll(QCoreApplication::translate("QObject", "Autre"));
        QString error;
        if (config.write(&error))
            return true;
        err() << "screenshots: cannot write " << configFile << ": " << error << "\n";
        return false;
    }

    // Qt's own dialogs as the window opens them: the firmware image chooser,
    // the print dialog, the question about unsaved data, the date's calendar.
    void takeQtDialogs(MainWindow &w, SeenDialogs &services)
    {
        const auto seen = [this](const QString &name) {
            return [this, name](QWidget *dialog) {
                if (!dialog) {
                    err() << "screenshots: " << name << " did not open\n";
                    failed = true;
                    return;
                }
                take(dialog, name);
            };
        };
        services.onShown = seen(QStringLiteral("file_chooser"));
        w.findChild<QAction *>(QStringLiteral("actionMise_jour_firmware"))->trigger();
        settle();
        services.onShown = seen(QStringLiteral("print_dialog"));
        w.findChild<QAction *>(QStringLiteral("actionImprimer"))->trigger();
        settle();
        services.onShown = seen(QStringLiteral("message_box"));
        services.question(&w, QCoreApplication::translate("MainWindow", "Attention"),
            QCoreApplication::translate(
                "MainWindow", "Les donnees n'ont pas ete enregistrees. Voulez-vous les enregistrer ?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
        settle();

        // The calendar opens from the arrow at the date's right end.
        auto *date = w.findChild<QDateEdit *>(QStringLiteral("DateEdit"));
        const QPoint arrow(date->width() - 6, date->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, arrow, date->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(date, &press);
        settle();
        QWidget *calendar = date->calendarWidget() ? date->calendarWidget()->window() : nullptr;
        if (!calendar || !calendar->isVisible()) {
            err() << "screenshots: the date's calendar did not open\n";
            failed = true;
            return;
        }
        take(calendar, QStringLiteral("calendar"));
        calendar->hide();
        settle();
    }

    // The same files the program loads for a language. French is the
    // interface's own language: only Qt's texts need a file in French.
    bool loadTranslators(const QString &code)
    {
        QCoreApplication::removeTranslator(&m_program);
        QCoreApplication::removeTranslator(&m_qt);
        const QString program = m_programDir + QStringLiteral("/kelvorix2_%1.qm").arg(code);
        const QString qt = m_programDir + QStringLiteral("/qt_%1.qm").arg(code);
        if (code != QLatin1String("fr")) {
            if (!m_program.load(program)) {
                err() << "screenshots: cannot load " << program << "\n";
                return false;
            }
            QCoreApplication::installTranslator(&m_program);
        }
        // Qt's own catalogue is optional for the program too; without it the
        // standard buttons stay in English.
        if (m_qt.load(qt))
            QCoreApplication::installTranslator(&m_qt);
        else
            err() << "screenshots: no " << qt << ", Qt's own texts stay untranslated\n";
        return true;
    }

    // The smallest window, frame included, and its status bar must fit a
    // 1366 x 768 laptop screen with a 40 px panel.
    void checkFitsLaptop(QMainWindow &w)
    {
        const QSize frame(2 * kFrameBorder, kTitleBarHeight + kFrameBorder);
        const QSize needs = w.size() + frame;
        const QRect statusBar(w.statusBar()->mapTo(&w, QPoint(0, 0)), w.statusBar()->size());
        out() << m_lang << " main window at its smallest: " << w.width() << " x " << w.height()
              << " px, with its frame " << needs.width() << " x " << needs.height() << " px (room: "
              << kLaptopArea.width() << " x " << kLaptopArea.height() << ")\n";
        if (needs.width() > kLaptopArea.width() || needs.height() > kLaptopArea.height()) {
            out() << m_lang << " main window: does not fit the laptop screen\n";
            ++totalCut;
        }
        if (!w.statusBar()->isVisible() || !w.rect().contains(statusBar)) {
            out() << m_lang << " main window: status bar not inside the window\n";
            ++totalCut;
        }
    }

    void showAndTake(QDialog *d, const QString &name)
    {
        d->adjustSize();
        d->show();
        settle();
        take(d, name);
        d->hide();
    }

    void take(QWidget *window, const QString &name, const QString &file = QString())
    {
        settle();
        Checker checker;
        checker.checkWindow(window);
        if (!windowOrder.contains(name))
            windowOrder << name;
        for (const Finding &f : checker.cut) {
            out() << m_lang << ' ' << name << ' ' << f.objectName << ": " << f.text << " (needs " << f.needs << " px"
                  << (f.height ? " high" : "") << ", has " << f.has << " px)\n";
        }
        totalCut += checker.cut.size();

        const QList<ShownText> texts = ShownTexts(m_names).of(window);
        QStringList french;
        if (m_lang == QLatin1String("fr")) {
            for (const ShownText &t : texts)
                m_french[name].insert(t.key, t.text);
        } else {
            french = untranslated(m_lang, texts, m_french.value(name));
            for (const QString &f : qAsConst(french))
                out() << m_lang << ' ' << name << " untranslated " << f << "\n";
            totalUntranslated += french.size();
        }
        results[name][m_lang] = {checker.checked, int(checker.cut.size()), int(texts.size()), int(french.size())};
        const QString path = m_dir.filePath((file.isEmpty() ? name : file) + QStringLiteral(".png"));
        if (!window->grab().save(path)) {
            err() << "screenshots: cannot write " << path << "\n";
            failed = true;
        }
    }

    QDir m_outDir;
    QString m_programDir;
    QString m_lang;
    QDir m_dir;
    QTranslator m_program;
    QTranslator m_qt;
    QStringList m_names; ///< the configuration's manufacturers
    QMap<QString, QMap<QString, QString>> m_french; ///< window -> key -> its French text
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the machine's own ports: no simulator or instrument is probed.
    qputenv("KVX2_EXTRA_PORTS", "");
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("manual"))
        return manualPictures(args);
    if (mode == QLatin1String("readme"))
        return readmePicture(args);
    if (mode != QLatin1String("check") || args.size() < 4) {
        err() << "usage: screenshots check OUTPUT_DIR PROGRAM_DIR [LANGUAGE...]\n"
                 "       screenshots manual OUTPUT_DIR CAPTURE [TRANSLATION.qm]\n"
                 "       screenshots readme OUTPUT.png CAPTURE\n";
        return 2;
    }
    QStringList languages = args.size() > 4 ? QStringList(args.mid(4)) : kLanguages;
    // French is the reference the other languages are compared with.
    languages.removeAll(QStringLiteral("fr"));
    languages.prepend(QStringLiteral("fr"));
    Run run(QDir(args.at(2)), args.at(3));
    for (const QString &code : languages) {
        if (!run.language(code))
            return 2;
    }

    out() << "\nTexts checked (cut off, left in French) per window and language:\n";
    int nameWidth = 6;
    for (const QString &name : run.windowOrder)
        nameWidth = std::max(nameWidth, int(name.size()));
    out() << QStringLiteral("window").leftJustified(nameWidth + 2);
    for (const QString &code : languages)
        out() << code.rightJustified(14);
    out() << "\n";
    int total = 0;
    for (const QString &name : run.windowOrder) {
        out() << name.leftJustified(nameWidth + 2);
        for (const QString &code : languages) {
            const WindowResult r = run.results[name].value(code);
            total += r.checked;
            out() << QStringLiteral("%1 (%2, %3)").arg(r.checked).arg(r.cut).arg(r.untranslated).rightJustified(14);
        }
        out() << "\n";
    }
    int shown = 0;
    for (const QString &name : run.windowOrder)
        shown += run.results[name].value(QStringLiteral("fr")).texts;
    out() << run.windowOrder.size() << " windows x " << languages.size() << " languages, " << total
          << " texts checked, " << run.totalCut << " cut off; " << shown << " French texts, "
          << run.totalUntranslated << " left untranslated\n";
    out().flush();
    return run.totalCut > 0 || run.totalUntranslated > 0 ? 1 : 0;
}

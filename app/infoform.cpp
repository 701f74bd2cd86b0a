#include "infoform.h"

#include "common/dateformat.h"
#include "logging.h"
#include "records/recordcolumns.h"
#include "settings.h"

#include "analysis/ratioanalysis.h"

#include <QComboBox>
#include <QDateEdit>
#include <QCalendarWidget>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

static_assert(InfoForm::kTypedChars == TransformerKey::kMaxChars, "typed up to what the server's keys hold");

namespace {

QString asFileNamePart(QString text)
{
    // A "/" in "Poste 14/B" would send the file into another folder; the
    // others are refused by one file system or another.
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        text.replace(c, QLatin1Char('_'));
    return text;
}

// What a technician may type into an identification field: the substation
// and the transformer name a transformer on the fleet's server, whose keys
// hold TransformerKey::kMaxChars characters. A text an opened record brings
// is shown whole (setText is not validated), so saving it again keeps it.
class TypedLength : public QValidator
{
public:
    TypedLength(int maxChars, QObject *parent)
        : QValidator(parent)
        , m_max(maxChars)
    { }
    State validate(QString &input, int &) const override
    {
        return input.size() > m_max ? Invalid : Acceptable;
    }

private:
    int m_max;
};

} // namespace

InfoForm::InfoForm(const InfoFormWidgets &widgets)
    : m_w(widgets)
{
    m_combo[ListPuissance] = m_w.puissance;
    m_combo[ListTensionHt1] = m_w.tensionHt1;
    m_combo[ListTensionBt] = m_w.tensionBt;
    m_combo[ListFabricant] = m_w.fabricant;
    m_combo[ListFusible] = m_w.fusible;
    m_w.date->setDisplayFormat(readableDateFormat(m_w.date->locale()));
    for (QLineEdit *edit : {m_w.name, m_w.poste, m_w.numTransfo, m_w.codeGdo})
        edit->setValidator(new TypedLength(kTypedChars, edit));
    watchEdits();
}

void InfoForm::watchEdits()
{
    // What the technician does, never what the program writes: a box's
    // activated() and a text's textEdited() come from the keyboard and the
    // mouse only. A spin box has no such signal: its changes count unless
    // the form itself is writing (a record shown resets the edits after).
    const std::pair<QComboBox *, Nameplate> boxes[] = {{m_w.fabricant, Fabricant}, {m_w.puissance, Puissance},
        {m_w.tensionHt1, TensionHt1}, {m_w.tensionBt, TensionBt}, {m_w.fusible, Fusible},
        {m_w.vectorGroup, VectorGroup}};
    for (const auto &[box, field] : boxes) {
        if (!box)
            continue;
        const Nameplate f = field;
        QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box, [this, f] { markEdited(f); });
        if (QLineEdit *edit = box->lineEdit())
            QObject::connect(edit, &QLineEdit::textEdited, box, [this, f] { markEdited(f); });
    }
    if (m_w.tapPosition)
        QObject::connect(m_w.tapPosition, QOverload<int>::of(&QSpinBox::valueChanged), m_w.tapPosition,
            [this] { markEdited(TapPosition); });
    if (m_w.tapStep)
        QObject::connect(m_w.tapStep, QOverload<double>::of(&QDoubleSpinBox::valueChanged), m_w.tapStep,
            [this] { markEdited(TapStep); });
    if (m_w.uk)
        QObject::connect(m_w.uk, &QLineEdit::textEdited, m_w.uk, [this] { markEdited(Uk); });
}

void InfoForm::markEdited(Nameplate field)
{
    if (!m_filling)
        m_edited[size_t(field)] = true;
}

void InfoForm::resetEdits()
{
    m_edited.fill(false);
}

TransformerKey InfoForm::transformer() const
{
    RecordData r;
    r.poste = m_w.poste->text();
    r.numTransfo = m_w.numTransfo->text();
    return TransformerKey::of(r);
}

int InfoForm::fillNameplate(const RecordData &from)
{
    m_filling = true;
    int filled = 0;
    const std::pair<Nameplate, std::pair<int, const QString *>> listed[] = {
        {Fabricant, {ListFabricant, &from.fabricant}}, {Puissance, {ListPuissance, &from.puissance}},
        {TensionHt1, {ListTensionHt1, &from.tensionHt1}}, {TensionBt, {ListTensionBt, &from.tensionBt}},
        {Fusible, {ListFusible, &from.fusible}}};
    for (const auto &[field, value] : listed) {
        if (isEdited(field) || value.second->isEmpty())
            continue;
        select(value.first, *value.second);
        ++filled;
    }
    // As the analysis panel shows a record's values: a principal tap stores
    // no step, and the usual one is offered.
    const RecordData::Nameplate &n = from.nameplate;
    if (m_w.vectorGroup && !isEdited(VectorGroup)) {
        m_w.vectorGroup->setEditText(n.vectorGroup);
        ++filled;
    }
    if (m_w.tapPosition && !isEdited(TapPosition)) {
        bool ok = false;
        const int position = n.tapPosition.trimmed().toInt(&ok);
        m_w.tapPosition->setValue(ok ? position : 0);
        ++filled;
    }
    if (m_w.tapStep && !isEdited(TapStep)) {
        double step = 0;
        m_w.tapStep->setValue(readDecimalNumber(n.tapStep, &step) ? step : RatioAnalysis::kDefaultTapStepPercent);
        ++filled;
    }
    if (m_w.uk && !isEdited(Uk)) {
        m_w.uk->setText(n.uk);
        ++filled;
    }
    m_filling = false;
    return filled;
}

QStringList InfoForm::listOf(const AppSettings &settings, int list)
{
    switch (list) {
    case ListPuissance:
        return settings.puissances;
    case ListTensionHt1:
        return settings.tensionsHt1;
    case ListTensionBt:
        return settings.tensionsBt;
    case ListFabricant:
        return settings.fabricants;
    case ListFusible:
        return settings.fusibles;
    default:
        return {};
    }
}

void InfoForm::fillLists(const AppSettings &settings)
{
    for (int i = 0; i < ListCount; ++i) {
        const QStringList entries = listOf(settings, i);
        m_combo[size_t(i)]->addItems(entries);
        m_listed[size_t(i)] += entries.size();
    }
}

void InfoForm::refill(const AppSettings &settings)
{
    struct Kept
    {
        int index;
        bool brought; ///< the current entry came with a record
        QString text;
        QStringList broughtEntries;
    };
    std::array<Kept, ListCount> kept;
    for (size_t i = 0; i < ListCount; ++i) {
        QComboBox *c = m_combo[i];
        Kept &k = kept[i];
        k.index = c->currentIndex();
        k.brought = k.index >= m_listed[i];
        k.text = c->currentText();
        for (int j = m_listed[i]; j < c->count(); ++j)
            k.broughtEntries << c->itemText(j);
        c->clear();
        m_listed[i] = 0;
    }
    fillLists(settings);
    for (size_t i = 0; i < ListCount; ++i) {
        QComboBox *c = m_combo[i];
        const Kept &k = kept[i];
        for (const QString &entry : k.broughtEntries) {
            if (c->findText(entry) < 0)
                c->addItem(entry);
        }
        // Listed entries by position: their texts may just have changed
        // language. A brought value has no translation: find it by its text.
        c->setCurrentIndex(k.brought && k.index >= 0 ? c->findText(k.text) : k.index);
    }
    followDefaultLocale();
}

void InfoForm::followDefaultLocale()
{
    // The date and its calendar (month and day names) follow the language
    // just loaded, which set the default locale; the field was made with the
    // locale of its time. The calendar is a window of its own: a locale set on
    // the field does not reach it.
    const QLocale locale;
    m_w.date->setLocale(locale);
    if (QCalendarWidget *calendar = m_w.date->calendarWidget())
        calendar->setLocale(locale);
    m_w.date->setDisplayFormat(readableDateFormat(locale));
}

void InfoForm::setToday()
{
    m_w.date->setDate(QDate::currentDate());
}

QStringList InfoForm::missingFields() const
{
    QStringList missing;
    const std::array<std::pair<QLineEdit *, QLabel *>, 3> needed {
        {{m_w.name, m_w.nameLabel}, {m_w.poste, m_w.posteLabel}, {m_w.numTransfo, m_w.numTransfoLabel}}};
    for (const auto &[field, label] : needed) {
        if (!field->text().isEmpty())
            continue;
        QString caption = label->text().trimmed();
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        missing << caption.trimmed();
    }
    return missing;
}

QString InfoForm::proposedFileName(const QString &dir) const
{
    return QStringLiteral("%1/%2_%3_%4.kv2")
        .arg(dir, asFileNamePart(m_w.poste->text()), asFileNamePart(m_w.numTransfo->text()),
            asFileNamePart(m_w.codeGdo->text()));
}

void InfoForm::toRecord(RecordData &record) const
{
    record.releveur = m_w.name->text();
    record.date = recordDateText(m_w.date->date());
    record.poste = m_w.poste->text();
    record.codeGdo = m_w.codeGdo->text();
    record.numTransfo = m_w.numTransfo->text();
    record.puissance = m_w.puissance->currentText();
    record.fabricant = m_w.fabricant->currentText();
    record.tensionHt1 = m_w.tensionHt1->currentText();
    record.fusible = m_w.fusible->currentText();
    record.tensionBt = m_w.tensionBt->currentText();
}

void InfoForm::showRecord(const RecordData &record)
{
    m_w.name->setText(record.releveur);
    const QDate date = recordDate(record.date);
    if (date.isValid())
        m_w.date->setDate(date);
    else
        qCDebug(lcApp) << "showRecord(): date not read:" << record.date;
    m_w.poste->setText(record.poste);
    m_w.codeGdo->setText(record.codeGdo);
    m_w.numTransfo->setText(record.numTransfo);
    select(ListPuissance, record.puissance);
    select(ListFabricant, record.fabricant);
    select(ListTensionHt1, record.tensionHt1);
    select(ListFusible, record.fusible);
    select(ListTensionBt, record.tensionBt);
}

void InfoForm::select(int list, const QString &value)
{
    QComboBox *c = m_combo[size_t(list)];
    // What an earlier record brought goes with it.
    while (c->count() > m_listed[size_t(list)])
        c->removeItem(c->count() - 1);
    int at = c->findText(value);
    // A value this laptop's lists lack is still this transformer's: offer
    // it, so that the box shows it and saving again keeps it.
    if (at < 0 && !value.isEmpty()) {
        c->addItem(value);
        at = c->count() - 1;
    }
    c->setCurrentIndex(at);
}

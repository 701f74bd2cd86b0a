#include "infoform.h"

#include "common/dateformat.h"
#include "logging.h"
#include "records/recordcolumns.h"
#include "settings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QCalendarWidget>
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
    m_combo[Puissance] = m_w.puissance;
    m_combo[TensionHt1] = m_w.tensionHt1;
    m_combo[TensionBt] = m_w.tensionBt;
    m_combo[Fabricant] = m_w.fabricant;
    m_combo[Fusible] = m_w.fusible;
    m_w.date->setDisplayFormat(readableDateFormat(m_w.date->locale()));
    for (QLineEdit *edit : {m_w.name, m_w.poste, m_w.numTransfo, m_w.codeGdo})
        edit->setValidator(new TypedLength(kTypedChars, edit));
}

QStringList InfoForm::listOf(const AppSettings &settings, int list)
{
    switch (list) {
    case Puissance:
        return settings.puissances;
    case TensionHt1:
        return settings.tensionsHt1;
    case TensionBt:
        return settings.tensionsBt;
    case Fabricant:
        return settings.fabricants;
    case Fusible:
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
    select(Puissance, record.puissance);
    select(Fabricant, record.fabricant);
    select(TensionHt1, record.tensionHt1);
    select(Fusible, record.fusible);
    select(TensionBt, record.tensionBt);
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

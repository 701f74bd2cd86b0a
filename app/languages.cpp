/*
 * Switches the interface language. Each menu action carries a program code, and an exclusive group
 * routes its trigger to loadLanguage(), which sets the default locale, swaps both translators for
 * that code's files and stores the code through the settings store. createLanguageMenu() must run
 * before any language loads, because loadLanguage() walks the group it creates. A change of the
 * system locale reaches loadLanguage() only through codeForLocaleName(), so from that path only
 * the four program codes are ever loaded.
 */
#include "languages.h"

#include "logging.h"
#include "settings.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

#include <iterator>

namespace {
// Paired by index with the actions passed in: each code becomes its action's data and names that
// language's .qm files.
const char *const kCodes[] = {"fr", "en", "ng", "sv"};
} // namespace

Languages::Languages(QMenu *menu, const QList<QAction *> &actions, QTranslator &program, QTranslator &qt,
    const QString &translationsDir, SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , systemLocaleName([] { return QLocale::system().name(); })
    , m_menu(menu)
    , m_actions(actions)
    , m_translator(program)
    , m_translatorQt(qt)
    , m_translationsDir(translationsDir)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("languages"));
}

void Languages::createLanguageMenu()
{
    qCDebug(lcApp) << "createLanguageMenu()";
    const QString configLanguage = m_settings.settings().language;
    m_languageGroup = new QActionGroup(m_menu);
    m_languageGroup->setExclusive(true);
    connect(m_languageGroup, &QActionGroup::triggered, this, &Languages::slotLanguageChanged);

    // Stops at the shorter of the two lists, so extra actions get no code and join no group.
    for (int i = 0; i < m_actions.size() && i < int(std::size(kCodes)); ++i) {
        QAction *action = m_actions.at(i);
        action->setData(QString::fromLatin1(kCodes[i]));
        // The form already lists them in this order; adding moves nothing.
        m_menu->addAction(action);
        m_languageGroup->addAction(action);
    }
    bool loaded = false;
    // setChecked() alone does not emit triggered, so the slot is called directly to load the
    // stored language.
    for (QAction *action : m_languageGroup->actions()) {
        if (action->data().toString() == configLanguage) {
            action->setChecked(true);
            slotLanguageChanged(action);
            loaded = true;
        }
    }
    // No language of ours stored: the interface stays in French, its source
    // language, and Qt's own texts (the buttons of every box, the file
    // choosers) must not stay in English beside it.
    if (!loaded)
        switchTranslator(m_translatorQt, m_translationsDir + QStringLiteral("/qt_fr.qm"));
}

void Languages::slotLanguageChanged(QAction *action)
{
    qCDebug(lcApp) << "slotLanguageChanged()";
    if (action)
        loadLanguage(action->data().toString());
}

void Languages::loadLanguage(const QString &code)
{
    qCDebug(lcApp) << "loadLanguage()";
    // Returning here also skips the store and both signals, so choosing the current language again
    // emits nothing.
    if (code == m_currLang)
        return;
    m_currLang = code;
    // Set first, so followLanguage(), run on languageLoaded, builds its QLocale() from this code's
    // locale.
    QLocale::setDefault(localeForCode(code));

    // For example, code "en" gives kelvorix2_en.qm and qt_en.qm in the translations folder.
    const QString programFile = m_translationsDir + QStringLiteral("/kelvorix2_%1.qm").arg(code);
    const QString qtFile = m_translationsDir + QStringLiteral("/qt_%1.qm").arg(code);
    qCDebug(lcApp) << programFile;
    switchTranslator(m_translator, programFile);
    switchTranslator(m_translatorQt, qtFile);

    // Written only when the stored language differs; an unusable file is
    // left as it is and the language applies to this run only.
    QString notStored;
    const bool stored = m_settings.storeLanguage(code, &notStored);

    // The loaded language's action is disabled and every other action enabled, before the signals
    // go out.
    updateLanguageActions(code);
    emit languageLoaded(code);
    if (!stored)
        emit languageNotStored(code, notStored);
    qCDebug(lcApp) << QStringLiteral("Current Language changed to %1").arg(code);
}

void Languages::systemLocaleChanged()
{
    const QString name = systemLocaleName();
    const QString code = codeForLocaleName(name);
    qCDebug(lcApp) << "systemLocaleChanged():" << name << "->" << code;
    // A language the program does not have would only drop the chosen one.
    if (!code.isEmpty())
        loadLanguage(code);
}

QString Languages::codeForLocaleName(const QString &localeName)
{
    // Only the part before the first underscore counts, lowercased: "nb_NO" gives "nb"; a name
    // without an underscore is taken whole.
    const QString language = localeName.section(QLatin1Char('_'), 0, 0).toLower();
    // All three Norwegian codes map to "ng".
    if (language == QLatin1String("nb") || language == QLatin1String("nn") || language == QLatin1String("no"))
        return QStringLiteral("ng");
    if (language == QLatin1String("fr") || language == QLatin1String("en") || language == QLatin1String("sv"))
        return language;
    return QString();
}

QLocale Languages::localeForCode(const QString &code)
{
    if (code == QLatin1String("ng"))
        return QLocale(QLocale::NorwegianBokmal, QLocale::Norway);
    return QLocale(code);
}

bool Languages::switchTranslator(QTranslator &translator, const QString &fileName)
{
    qCDebug(lcApp) << "switchTranslator()";
    // Removed before loading, so when the file fails to load this translator stays uninstalled;
    // neither caller checks the result.
    QCoreApplication::removeTranslator(&translator);
    if (!translator.load(fileName)) {
        qCDebug(lcApp) << "switchTranslator(): not loaded:" << fileName;
        return false;
    }
    QCoreApplication::installTranslator(&translator);
    return true;
}

void Languages::updateLanguageActions(const QString &code)
{
    for (QAction *action : m_languageGroup->actions())
        action->setEnabled(action->data().toString() != code);
}

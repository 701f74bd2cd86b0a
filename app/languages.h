#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QLocale;
class QMenu;
class QTranslator;
class SettingsStore;

/// The language of the interface: the four actions of the language menu, the
/// two translators (the program's texts and Qt's own) loaded from the
/// translations folder (Paths), and the language kept in config.xml (through
/// the SettingsStore) for the next start.
///
/// Installing a translator makes Qt post a language-change event; the window
/// retranslates its form when that event arrives.
class Languages : public QObject
{
    Q_OBJECT

public:
    /// actions: French, English, Norwegian and Swedish, in the menu's order.
    /// The translators and the store belong to the window and outlive this object.
    Languages(QMenu *menu, const QList<QAction *> &actions, QTranslator &program, QTranslator &qt,
        const QString &translationsDir, SettingsStore &settings, QObject *parent = nullptr);

    /// Puts the actions in an exclusive group and loads the stored language
    /// when it is one of the four; any other code leaves the interface in
    /// French (Qt's own texts too) with every action enabled.
    void createLanguageMenu();
    void slotLanguageChanged(QAction *action);
    /// Loads the translators of code, makes it the locale of dates and numbers
    /// and stores it; nothing when it is the language already loaded.
    void loadLanguage(const QString &code);
    /// The system's regional settings changed: switch to its language when
    /// the program has that language, otherwise stay as it is.
    void systemLocaleChanged();

    /// The program's code for a locale name ("fr_FR" gives "fr", "nb_NO"
    /// "ng"); empty for a language the program does not have.
    static QString codeForLocaleName(const QString &localeName);
    /// The locale that dates and numbers follow for a code ("ng" is no
    /// locale of its own: Norwegian Bokmål).
    static QLocale localeForCode(const QString &code);

    QString currentLanguage() const { return m_currLang; }
    QActionGroup *group() const { return m_languageGroup; }

    /// Where the system's locale name comes from; the real one by default.
    std::function<QString()> systemLocaleName;

signals:
    /// code was loaded (and stored when config.xml could be written).
    void languageLoaded(const QString &code);
    /// code applies for this session but could not be stored in config.xml,
    /// for reason; the next start comes up in the language stored before.
    void languageNotStored(const QString &code, const QString &reason);

private:
    bool switchTranslator(QTranslator &translator, const QString &fileName);
    void updateLanguageActions(const QString &code);

    QMenu *m_menu;
    QList<QAction *> m_actions;
    QTranslator &m_translator;
    QTranslator &m_translatorQt;
    QString m_translationsDir;
    SettingsStore &m_settings;
    QActionGroup *m_languageGroup = nullptr;
    QString m_currLang;
};

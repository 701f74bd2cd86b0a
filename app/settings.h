#pragma once

#include "analysis/ratioanalysis.h"
#include "config/serversettings.h"
#include "records/recorddata.h"

#include <QString>
#include <QStringList>

/// What the program takes from config.xml, read once: the information form's
/// lists, the battery entries, the code field's caption, the language, the
/// ratio basis, the comparison threshold and the fleet's server. "Autre",
/// "Oui" and "Non" come in the language loaded when it was read.
struct AppSettings
{
    QStringList puissances;
    QStringList tensionsHt1;
    QStringList tensionsBt;
    QStringList fabricants;
    QStringList fusibles;
    QStringList piles;
    /// The caption of the grid operator's code field, written in French.
    QString codeGdoCaption;
    QString language;
    RatioBasis ratioBasis = RatioBasis::LineVoltages;
    /// The change of a phase ratio between two records that is marked, percent.
    double compareThreshold = 0.5;
    ServerSettings server;
    /// The built-in default stands in for a file that could not be used.
    bool usesDefaults = false;

    /// The settings config.xml at path holds.
    static AppSettings read(const QString &path);
};

/// config.xml: the one place that reads it and writes it. Every write reads
/// the file again, so that settings() is always what the file holds.
class SettingsStore
{
public:
    /// Makes the file from the built-in default when it is missing (and its
    /// folder, installed), then reads it.
    explicit SettingsStore(const QString &path);

    const AppSettings &settings() const { return m_settings; }
    QString file() const { return m_path; }

    /// Reads the file again (the lists' "Autre" in the language just loaded).
    void reload();
    /// Stores code as the language of the next start, when it is not the
    /// stored one already. False, with error set, when it could not be.
    bool storeLanguage(const QString &code, QString *error);
    /// Teaches the lists the record's manufacturer, voltages and power. False,
    /// with error set, when config.xml could not be written.
    bool addToLists(const RecordData &record, QString *error);

private:
    QString m_path;
    AppSettings m_settings;
};

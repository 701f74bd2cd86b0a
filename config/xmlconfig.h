#pragma once

#include "serversettings.h"

#include <QByteArray>
#include <QDomElement>
#include <QString>
#include <QStringList>

#include <memory>

class xmlreader;
class xmlwriter;

/// The configuration file "config.xml" (root KelvorantumConf): the lists of
/// the information form, the code field's caption, the battery entries and
/// the current language. Built in one mode for one operation.
///
/// A file that cannot be read, is not well-formed or has no KelvorantumConf
/// root is never written over: the built-in default content stands in for it
/// (lists, caption, language) and write() refuses. The file is rewritten
/// only when an operation changed it, always all-or-nothing.
class xmlconfig
{
public:
    enum Mode { Create = 0, Read = 1, Update = 2 };

    /// Mode 0 builds an empty skeleton written by write(); mode 1 reads the
    /// file; mode 2 reads it and can write it back (a missing file starts
    /// from the built-in default); any other mode builds nothing.
    xmlconfig(const QString &fileName, int mode);
    /// Read mode on a configuration held in memory; an unusable one leaves
    /// every section missing (no stand-in).
    explicit xmlconfig(const QByteArray &data);
    ~xmlconfig();

    xmlconfig(const xmlconfig &) = delete;
    xmlconfig &operator=(const xmlconfig &) = delete;

    /// True when the built-in default stands in for an unusable file.
    bool usesDefaults() const { return m_usesDefaults; }

    // Lists for the combo boxes, in file order; "Autre", "Oui" and "Non"
    // come back translated (context QObject).
    QStringList getPuissances() const;
    QStringList getTensionsHT(const QString &type) const;
    QStringList getTensionsBt(const QString &type) const;
    QStringList getFabricants() const;
    QStringList getFusiblages() const;
    QStringList getPiles() const;
    QString getChampGdo() const;
    QString getCurrentLanguage() const;
    /// Which ratio the instrument reports: "U1/U2" (line voltages, the
    /// default, also for a missing or unknown value) or "spires" (turns).
    QString getRatioBasis() const;
    /// The change of a phase ratio between two records of one transformer
    /// that is marked, percent; 0.5 when missing or not a positive number.
    double getCompareThreshold() const;
    /// The fleet's record server (the optional "serveur" section); not
    /// enabled when the section or its host is missing.
    ServerSettings getServer() const;

    void setCurrentLanguage(const QString &code);
    /// Each appends an entry unless the value is already listed (any case,
    /// any voltage type), empty or blank, or "Autre" (as such or translated).
    void addPuissance(const QString &value);
    void addFabricant(const QString &value);
    void addTensionHT(const QString &value);
    void addTensionBt(const QString &value);

    /// Writes the document back when something changed (true, file untouched,
    /// when nothing did). False, with error set, when a change cannot be
    /// stored: the file stands replaced by the defaults, read mode, a document
    /// the reader would refuse, or a write that failed (a full disk included);
    /// the file is then as it was.
    bool write(QString *error = nullptr);

    /// The document as write() would put it in the file; empty when nothing
    /// could be read.
    QByteArray toXml() const;

private:
    void create();
    void open(bool writeBack);
    void findSections(bool writeBack);
    void addEntry(
        QDomElement &section, const char *tag, const char *attribute, const QString &value, const char *type = nullptr);

    QString m_fileName;
    std::unique_ptr<xmlreader> m_reader;
    std::unique_ptr<xmlwriter> m_writer;
    QDomElement m_root;
    QDomElement m_file;
    QDomElement m_puis;
    QDomElement m_tens_ht;
    QDomElement m_tens_bt;
    QDomElement m_fab;
    QDomElement m_fuse;
    QDomElement m_langage;
    QDomElement m_gdo;
    QDomElement m_pile;
    QDomElement m_analyse;
    bool m_usesDefaults = false;
    bool m_changed = false;
};

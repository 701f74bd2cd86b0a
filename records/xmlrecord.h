#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QPointF>
#include <QString>
#include <QVector>

#include <memory>

class xmlreader;
class xmlwriter;

/// One go/no-go test as a record file holds it.
struct RecordTest
{
    quint32 num = 0;
    bool res = false; ///< passed
    QString text;
    /// False for a test that never gave a verdict (res is then false), and for
    /// a number the file does not hold.
    bool hasResult = false;
};

/// A record file (".kv2", root DaxoKelvorantum): built in write mode for one
/// save or in read mode for one open. Lookups go by number, never by position.
class xmlrecord
{
public:
    enum Mode { Write = 0, Read = 1 };

    /// The name of the attribute that marks a test without a verdict. Other
    /// readers ignore it and see res 0.
    static const char *const kNoResultAttribute;

    /// Mode 0 builds the skeleton (root and its six sections) for fileName,
    /// which is written only by write(); mode 1 reads fileName whole; any
    /// other mode builds nothing.
    xmlrecord(const QString &fileName, int mode);
    /// Read mode on a document held in memory.
    explicit xmlrecord(const QByteArray &data);
    ~xmlrecord();

    xmlrecord(const xmlrecord &) = delete;
    xmlrecord &operator=(const xmlrecord &) = delete;

    /// Read mode: the file was read and has a DaxoKelvorantum root. Otherwise
    /// errorString() tells why, for the operator.
    bool isValid() const;
    QString errorString() const;

    // Write mode.
    void addInfo(const QString &tag, const QString &text);
    /// hasResult false marks a test that gave no verdict (res must be false).
    void addTest(quint32 num, bool res, const QString &text, bool hasResult = true);
    void addRapport(quint32 num, const QString &val);
    /// Every finite coordinate is written so that it reads back exactly:
    /// whole numbers as plain integers, others in plain decimal notation.
    void addCurve(quint32 num, const QVector<QPointF> &points);
    void setComData(const QString &text);
    void setRecupData(const QString &text);
    /// Adds the "analyse" section (nameplate values for the ratio analysis)
    /// right after "info"; readers that do not know it ignore it.
    void setAnalyse(const QString &couplage, const QString &prise, const QString &pas, const QString &ucc);
    /// Replaces the file all-or-nothing; see xmlwriter::write().
    bool write(QString *error = nullptr);
    /// The bytes write() would put in the file.
    QByteArray toXml() const;

    // Read mode.
    QString getInfo(const QString &tag) const;
    RecordTest getTest(quint32 n) const;
    QString getRapport(quint32 n) const;
    /// Coordinates are read as decimal numbers; anything else gives 0.
    QVector<QPointF> getCurve(quint32 n) const;
    QString getComData() const;
    QString getRecupData() const;
    /// An attribute of the "analyse" section; empty when the file has none.
    QString getAnalyse(const char *attribute) const;

private:
    void buildSkeleton();
    void findSections();

    std::unique_ptr<xmlwriter> m_writer;
    std::unique_ptr<xmlreader> m_reader;
    QDomElement m_root;
    QDomElement m_info;
    QDomElement m_tests;
    QDomElement m_rapports;
    QDomElement m_graph;
    QDomElement m_comment;
    QDomElement m_recup;
    QDomElement m_analyse;
};

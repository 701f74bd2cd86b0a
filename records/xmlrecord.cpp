#include "xmlrecord.h"

#include "logging.h"
#include "xmlreader.h"
#include "xmlwriter.h"

#include <QCoreApplication>
#include <QDomDocument>

#include <cmath>

namespace {

const QString kRoot = QStringLiteral("DaxoKelvorantum");

// Samples are whole numbers, and an exponent ("1.23457e+06") would not read
// back as one: whole values go out as integers, the rest as the shortest
// plain decimal that reads back to the same double.
QString coordinate(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0");
    if (v == std::trunc(v) && std::fabs(v) < 9.0e18)
        return QString::number(qint64(v));
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

double readCoordinate(const QString &s)
{
    bool ok = false;
    const qlonglong whole = s.toLongLong(&ok, 10);
    if (ok)
        return double(whole);
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

} // namespace

const char *const xmlrecord::kNoResultAttribute = "sans_resultat";

xmlrecord::xmlrecord(const QString &fileName, int mode)
{
    if (mode == Write) {
        m_writer = std::make_unique<xmlwriter>(fileName, QStringLiteral("DaxoXML"));
        buildSkeleton();
    } else if (mode == Read) {
        m_reader = std::make_unique<xmlreader>(fileName);
        findSections();
    }
}

xmlrecord::xmlrecord(const QByteArray &data)
    : m_reader(std::make_unique<xmlreader>())
{
    m_reader->setData(data);
    findSections();
}

xmlrecord::~xmlrecord() = default;

void xmlrecord::buildSkeleton()
{
    m_root = m_writer->addElement(kRoot);
    m_info = m_writer->addElement(QStringLiteral("info"), m_root);
    m_tests = m_writer->addElement(QStringLiteral("tests"), m_root);
    m_rapports = m_writer->addElement(QStringLiteral("rapports"), m_root);
    m_graph = m_writer->addElement(QStringLiteral("graph"), m_root);
    m_comment = m_writer->addElement(QStringLiteral("comment"), m_root);
    m_recup = m_writer->addElement(QStringLiteral("recup"), m_root);
}

void xmlrecord::findSections()
{
    // "analyse" is optional: older files have none.
    m_reader->findSections(kRoot, &m_root,
        {{&m_info, "info", "m_info isNull"}, {&m_tests, "tests", "m_tests isNull"},
            {&m_rapports, "rapports", "m_rapports isNull"}, {&m_graph, "graph", "m_graph isNull"},
            {&m_comment, "comment", "m_comment isNull"}, {&m_recup, "recup", "m_recup isNull"},
            {&m_analyse, "analyse"}},
        lcRecords);
}

bool xmlrecord::isValid() const
{
    return m_reader && m_reader->isValid() && !m_root.isNull();
}

QString xmlrecord::errorString() const
{
    if (!m_reader)
        return QString();
    if (!m_reader->isValid())
        return m_reader->errorString();
    if (m_root.isNull())
        return QCoreApplication::translate(
            "xmlrecord", "ce n'est pas un enregistrement KELVORANTE 2 (pas d'élément %1)")
            .arg(kRoot);
    return QString();
}

void xmlrecord::addInfo(const QString &tag, const QString &text)
{
    if (m_writer)
        m_writer->addTextElement(tag, text, m_info);
}

void xmlrecord::addTest(quint32 num, bool res, const QString &text, bool hasResult)
{
    if (!m_writer)
        return;
    QDomElement e = m_writer->addElement(QStringLiteral("test"), m_tests);
    e.setAttribute(QStringLiteral("num"), QString::number(num));
    e.setAttribute(QStringLiteral("res"), res ? QStringLiteral("1") : QStringLiteral("0"));
    e.setAttribute(QStringLiteral("text"), text);
    if (!hasResult && !res)
        e.setAttribute(QLatin1String(kNoResultAttribute), QStringLiteral("1"));
}

void xmlrecord::addRapport(quint32 num, const QString &val)
{
    if (!m_writer)
        return;
    QDomElement e = m_writer->addElement(QStringLiteral("rapport"), m_rapports);
    e.setAttribute(QStringLiteral("num"), QString::number(num));
    e.setAttribute(QStringLiteral("val"), val);
}

void xmlrecord::addCurve(quint32 num, const QVector<QPointF> &points)
{
    if (!m_writer)
        return;
    QDomElement curve = m_writer->addElement(QStringLiteral("curve"), m_graph);
    curve.setAttribute(QStringLiteral("num"), QString::number(num));
    for (const QPointF &p : points) {
        QDomElement e = m_writer->addElement(QStringLiteral("point"), curve);
        e.setAttribute(QStringLiteral("x"), coordinate(p.x()));
        e.setAttribute(QStringLiteral("y"), coordinate(p.y()));
    }
}

void xmlrecord::setComData(const QString &text)
{
    if (m_writer)
        m_comment.setAttribute(QStringLiteral("text"), text);
}

void xmlrecord::setRecupData(const QString &text)
{
    if (m_writer)
        m_recup.setAttribute(QStringLiteral("text"), text);
}

void xmlrecord::setAnalyse(const QString &couplage, const QString &prise, const QString &pas, const QString &ucc)
{
    if (!m_writer)
        return;
    // Right after the identification, ahead of the curves, so that a quick
    // look at a file's head finds it.
    if (m_analyse.isNull()) {
        m_analyse = m_writer->addElement(QStringLiteral("analyse"), m_root);
        m_root.insertAfter(m_analyse, m_info);
    }
    m_analyse.setAttribute(QStringLiteral("couplage"), couplage);
    m_analyse.setAttribute(QStringLiteral("prise"), prise);
    m_analyse.setAttribute(QStringLiteral("pas"), pas);
    m_analyse.setAttribute(QStringLiteral("ucc"), ucc);
}

bool xmlrecord::write(QString *error)
{
    return m_writer && m_writer->write(error);
}

QByteArray xmlrecord::toXml() const
{
    return m_writer ? xmlwriter::serialize(m_writer->document()) : QByteArray();
}

QString xmlrecord::getInfo(const QString &tag) const
{
    return m_reader && !m_info.isNull() ? m_reader->childText(tag, m_info) : QString();
}

RecordTest xmlrecord::getTest(quint32 n) const
{
    RecordTest t;
    t.num = n;
    if (!m_reader || m_tests.isNull())
        return t;
    for (const QDomElement &e : m_reader->findElements(QStringLiteral("test"), m_tests)) {
        qlonglong num = 0;
        if (!xmlreader::toInteger(e.attribute(QStringLiteral("num")), &num) || num != qlonglong(n))
            continue;
        qlonglong res = 0;
        t.res = xmlreader::toInteger(e.attribute(QStringLiteral("res")), &res) && res == 1;
        t.text = e.attribute(QStringLiteral("text"));
        qlonglong none = 0;
        t.hasResult
            = t.res || !(xmlreader::toInteger(e.attribute(QLatin1String(kNoResultAttribute)), &none) && none == 1);
        return t;
    }
    return t;
}

QString xmlrecord::getRapport(quint32 n) const
{
    if (!m_reader || m_rapports.isNull())
        return QString();
    for (const QDomElement &e : m_reader->findElements(QStringLiteral("rapport"), m_rapports)) {
        qulonglong num = 0;
        if (xmlreader::toUnsigned(e.attribute(QStringLiteral("num")), &num) && num == n)
            return e.attribute(QStringLiteral("val"));
    }
    return QString();
}

QVector<QPointF> xmlrecord::getCurve(quint32 n) const
{
    QVector<QPointF> points;
    if (!m_reader || m_graph.isNull())
        return points;
    for (const QDomElement &curve : m_reader->findElements(QStringLiteral("curve"), m_graph)) {
        qlonglong num = 0;
        if (!xmlreader::toInteger(curve.attribute(QStringLiteral("num")), &num) || num != qlonglong(n))
            continue;
        for (const QDomElement &p : m_reader->findElements(QStringLiteral("point"), curve))
            points.append(QPointF(
                readCoordinate(p.attribute(QStringLiteral("x"))), readCoordinate(p.attribute(QStringLiteral("y")))));
        break; // later curves with the same number are not looked at
    }
    return points;
}

QString xmlrecord::getComData() const
{
    if (m_comment.isNull()) {
        qCDebug(lcRecords, "getComData(): can't get comment data");
        return QString();
    }
    return m_comment.attribute(QStringLiteral("text"));
}

QString xmlrecord::getRecupData() const
{
    return m_recup.isNull() ? QString() : m_recup.attribute(QStringLiteral("text"));
}

QString xmlrecord::getAnalyse(const char *attribute) const
{
    return m_analyse.isNull() ? QString() : m_analyse.attribute(QLatin1String(attribute));
}

#include "recordfile.h"

#include "xmlrecord.h"

const std::array<RecordInfoField, 11> kRecordInfoFields = {{
    {"releveur", &RecordData::releveur},
    {"date", &RecordData::date},
    {"poste", &RecordData::poste},
    {"code_gdo", &RecordData::codeGdo},
    {"num_transfo", &RecordData::numTransfo},
    {"puissance", &RecordData::puissance},
    {"fabricant", &RecordData::fabricant},
    {"tension_ht1", &RecordData::tensionHt1},
    {"fusible", &RecordData::fusible},
    {"tension_bt", &RecordData::tensionBt},
    {"gamme_mesure", &RecordData::gamme},
}};

namespace {

void fill(xmlrecord &x, const RecordData &rec)
{
    for (const RecordInfoField &f : kRecordInfoFields)
        x.addInfo(QLatin1String(f.tag), rec.*f.field);
    for (int i = 0; i < RecordData::kRatios; ++i)
        x.addRapport(quint32(i), rec.ratios[size_t(i)]);
    for (int i = 0; i < RecordData::kCurves; ++i)
        x.addCurve(quint32(i), rec.curves[size_t(i)]);
    for (int i = 0; i < RecordData::kTests; ++i) {
        const RecordData::Verdict v = rec.tests[size_t(i)];
        x.addTest(quint32(i), v == RecordData::Verdict::Pass, QStringLiteral("Resultat test %1").arg(i),
            v != RecordData::Verdict::None);
    }
    x.setComData(rec.comment);
    x.setRecupData(rec.recup);
    const RecordData::Nameplate &n = rec.nameplate;
    if (!n.isEmpty())
        x.setAnalyse(n.vectorGroup, n.tapPosition, n.tapStep, n.uk);
}

bool extract(const xmlrecord &x, RecordData *rec, QString *error)
{
    if (!x.isValid()) {
        if (error)
            *error = x.errorString();
        return false;
    }
    RecordData r;
    for (const RecordInfoField &f : kRecordInfoFields)
        r.*f.field = x.getInfo(QLatin1String(f.tag));
    for (int i = 0; i < RecordData::kRatios; ++i)
        r.ratios[size_t(i)] = x.getRapport(quint32(i));
    for (int i = 0; i < RecordData::kCurves; ++i)
        r.curves[size_t(i)] = x.getCurve(quint32(i));
    for (int i = 0; i < RecordData::kTests; ++i) {
        const RecordTest t = x.getTest(quint32(i));
        r.tests[size_t(i)] = !t.hasResult ? RecordData::Verdict::None
            : t.res                       ? RecordData::Verdict::Pass
                                          : RecordData::Verdict::Fail;
    }
    r.comment = x.getComData();
    r.recup = x.getRecupData();
    r.nameplate.vectorGroup = x.getAnalyse("couplage");
    r.nameplate.tapPosition = x.getAnalyse("prise");
    r.nameplate.tapStep = x.getAnalyse("pas");
    r.nameplate.uk = x.getAnalyse("ucc");
    *rec = std::move(r);
    return true;
}

} // namespace

bool writeRecordFile(const QString &path, const RecordData &rec, QString *error)
{
    xmlrecord x(path, xmlrecord::Write);
    fill(x, rec);
    return x.write(error);
}

QByteArray recordToXml(const RecordData &rec)
{
    xmlrecord x(QString(), xmlrecord::Write);
    fill(x, rec);
    return x.toXml();
}

bool readRecordFile(const QString &path, RecordData *rec, QString *error)
{
    return extract(xmlrecord(path, xmlrecord::Read), rec, error);
}

bool recordFromXml(const QByteArray &data, RecordData *rec, QString *error)
{
    return extract(xmlrecord(data), rec, error);
}

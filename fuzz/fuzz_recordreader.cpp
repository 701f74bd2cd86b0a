// Fuzz target for the record reader: any bytes, as a record file arriving by
// e-mail. Reading must never crash, hang or blow up in memory; a refused file
// must leave the caller's record untouched; and whatever is accepted must
// survive a save and a second reading unchanged (the writer drops nothing a
// reader accepted and escapes everything it must).

#include "records/recordfile.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &)
{ }

bool samePoints(const QVector<QPointF> &a, const QVector<QPointF> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].x() != b[i].x() || a[i].y() != b[i].y())
            return false;
    }
    return true;
}

bool same(const RecordData &a, const RecordData &b)
{
    for (const RecordInfoField &f : kRecordInfoFields) {
        if (a.*f.field != b.*f.field)
            return false;
    }
    if (a.tests != b.tests || a.ratios != b.ratios || a.comment != b.comment || a.recup != b.recup
        || a.nameplate.vectorGroup != b.nameplate.vectorGroup || a.nameplate.tapPosition != b.nameplate.tapPosition
        || a.nameplate.tapStep != b.nameplate.tapStep || a.nameplate.uk != b.nameplate.uk)
        return false;
    for (int i = 0; i < RecordData::kCurves; ++i) {
        if (!samePoints(a.curves[size_t(i)], b.curves[size_t(i)]))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qInstallMessageHandler(silence);
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));

    RecordData sentinel;
    sentinel.releveur = QStringLiteral("intact");
    RecordData rec = sentinel;
    QString error;
    if (!recordFromXml(input, &rec, &error)) {
        if (error.isEmpty() || !same(rec, sentinel))
            std::abort();
        return 0;
    }

    const QByteArray saved = recordToXml(rec);
    RecordData again;
    if (!recordFromXml(saved, &again, &error) || !same(rec, again))
        std::abort();
    // Saving is a fixed point: the same record gives the same bytes.
    if (recordToXml(again) != saved)
        std::abort();
    return 0;
}

#pragma once

#include "recorddata.h"
#include "recordfile.h"
#include "xmlrecord.h"

#include <QString>

#include <array>

class QStringRef;
class QXmlStreamAttributes;
class QXmlStreamReader;

// The record format's reader as one pass over the stream; xmlrecord::read()
// is its entry point, and nothing outside this folder uses it.

/// The record file's root element.
constexpr char kRecordRoot[] = "DaxoKelvorantum";

/// Fills a RecordData from a record file's tokens, refusing what a record
/// cannot hold (see xmlrecord.h).
class RecordParser
{
public:
    explicit RecordParser(xmlrecord::Scope scope)
        : m_head(scope == xmlrecord::Scope::Head)
    { }
    xmlrecord::Outcome parse(const QByteArray &data, bool complete);

    RecordData record;
    QString error;

private:
    xmlrecord::Outcome refuse(const char *debug, const QString &reason);
    xmlrecord::Outcome refuseNoRoot();
    // False when the element makes the file refused (error is then set).
    bool startElement(const QXmlStreamReader &xml, int depth);
    void startSection(const QStringRef &name, const QXmlStreamAttributes &attributes);
    void startInfoField(const QStringRef &name);
    void readTest(const QXmlStreamAttributes &attributes);
    void readRatio(const QXmlStreamAttributes &attributes);
    bool startCurve(const QXmlStreamReader &xml, const QXmlStreamAttributes &attributes);
    bool addPoint(const QXmlStreamReader &xml, const QXmlStreamAttributes &attributes);
    void endElement(int depth);
    void reportMissingSections() const;

    enum class Section { None, Info, Tests, Rapports, Graph, Other };
    const bool m_head;
    Section m_section = Section::None;
    bool m_seenInfo = false, m_seenTests = false, m_seenRapports = false, m_seenAnalyse = false, m_seenGraph = false,
         m_seenComment = false, m_seenRecup = false;
    std::array<bool, kRecordInfoFields.size()> m_infoSeen {};
    std::array<bool, RecordData::kTests> m_testSeen {};
    std::array<bool, RecordData::kRatios> m_rapportSeen {};
    std::array<bool, RecordData::kCurves> m_curveSeen {};
    int m_infoField = -1;
    QString m_infoText;
    bool m_inCurve = false;
    int m_curveNum = 0;
    bool m_keepPoints = false; ///< false in a later curve of a number already read
    int m_curvePoints = 0;
};

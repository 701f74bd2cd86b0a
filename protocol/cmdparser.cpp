#include "cmdparser.h"

#include "logging.h"

#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcProtocol, "kvx2.protocol", KVX2_LOG_LEVEL)

namespace kvx2proto {

int toInt(const QString &token)
{
    bool ok = false;
    const int v = token.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

bool toDecimal(const QString &token, double *value)
{
    bool ok = false;
    const double v = token.trimmed().toDouble(&ok);
    ok = ok && std::isfinite(v);
    *value = ok ? v : 0.0;
    return ok;
}

double toDouble(const QString &token)
{
    double v = 0.0;
    toDecimal(token, &v);
    return v;
}

} // namespace kvx2proto

using kvx2proto::toDecimal;
using kvx2proto::toInt;

namespace {

bool is(const QString &token, QLatin1String word)
{
    return token.compare(word, Qt::CaseInsensitive) == 0;
}

// A token the line does not have reads as empty.
QString tokenAt(const QStringList &tok, int i)
{
    return i < tok.size() ? tok.at(i) : QString();
}

// Tokens of a "V." line that the points are read from.
constexpr int kValuesTokens = 15;

// A curve points line of printable ASCII but for its final CR: its tokens
// hold no other blank, so they read in place as their strings would.
bool isPlainValuesLine(const QByteArray &line)
{
    if (line.size() < 3 || (line[0] != 'V' && line[0] != 'v') || line[1] != '.' || line[2] != ' ')
        return false;
    const int end = line.endsWith('\r') ? line.size() - 1 : line.size();
    for (int i = 0; i < end; ++i) {
        if (line[i] < 0x20 || line[i] > 0x7e)
            return false;
    }
    return true;
}

// A token of such a line as toInt() reads it: an optional sign and decimal
// digits, the line's CR after them ignored; anything else, or a value
// outside 32 bits, reads as 0.
int plainInt(const char *begin, const char *end)
{
    if (end > begin && end[-1] == '\r')
        --end;
    const bool negative = begin < end && *begin == '-';
    if (begin < end && (*begin == '-' || *begin == '+'))
        ++begin;
    if (begin == end)
        return 0;
    qint64 value = 0;
    for (const char *c = begin; c < end; ++c) {
        if (*c < '0' || *c > '9')
            return 0;
        value = value * 10 + (*c - '0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    value = negative ? -value : value;
    return value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ? 0 : int(value);
}

} // namespace

CmdParser::CmdParser() = default;

void CmdParser::clearAnswers()
{
    for (bool &flag : m_answers)
        flag = false;
}

void CmdParser::parseLine(const QByteArray &line)
{
    // Curve points are nearly every line of a transfer: a plain one is read
    // in place rather than split into strings.
    if (isPlainValuesLine(line))
        handlePlainValuesLine(line);
    else
        handleLine(QString::fromLatin1(line));
}

void CmdParser::handlePlainValuesLine(const QByteArray &line)
{
    // Split at every blank, keeping empty tokens, as handleLine() splits.
    const char *tokens[kValuesTokens + 1];
    int count = 0;
    const char *const end = line.constData() + line.size();
    tokens[count++] = line.constData();
    for (const char *c = line.constData(); c < end && count <= kValuesTokens; ++c) {
        if (*c == ' ')
            tokens[count++] = c + 1;
    }
    const auto token = [&](int i) { return plainInt(tokens[i], i + 1 < count ? tokens[i + 1] - 1 : end); };
    bool recognised = false;
    if (count >= kValuesTokens) {
        std::array<int, 10> values;
        for (int k = 0; k < 10; ++k)
            values[size_t(k)] = token(5 + k);
        recognised = emitValues(token(1), token(3), values);
    }
    finishLine(recognised, QString::fromLatin1(line));
}

void CmdParser::handleLine(QString line)
{
    // Split at every blank, keeping empty tokens; the CR stays on the last token.
    const QStringList tok = line.split(QLatin1Char(' '));
    const QString &t0 = tok.at(0);
    bool recognised = false;

    if (is(t0, QLatin1String("RESULT")) || is(t0, QLatin1String("RESULTAT"))) {
        recognised = handleResult(tok);
    } else if (is(t0, QLatin1String("V."))) {
        recognised = handleValues(tok);
    } else if (is(t0, QLatin1String("FFT")) || is(t0, QLatin1String("V_ecart")) || is(t0, QLatin1String("R_ecart"))
        || is(t0, QLatin1String("Transformer")) || is(t0, QLatin1String("Transformateur"))
        || is(t0, QLatin1String("Voie")) || is(t0, QLatin1String("Titre:")) || is(t0, QLatin1String("Continuite"))
        || is(t0, QLatin1String("TempsUse:")) || is(t0, QLatin1String("Alim")) || is(t0, QLatin1String("IDENT"))) {
        recognised = true;
    } else if (is(t0, QLatin1String("Clear_enreg"))) {
        m_answers[REP_CLEAR_ENREG] = true;
        recognised = true;
    } else if (is(t0, QLatin1String("RAPPORT"))) {
        recognised = handleRatio(tok);
    } else if (is(t0, QLatin1String("PARAM"))) {
        recognised = handleParam(tok, line);
    } else if (is(t0, QLatin1String("Inf:"))) {
        if (is(tokenAt(tok, 1), QLatin1String("recu:EEPROM")))
            m_answers[REP_EEPROM] = true;
        recognised = true;
    } else if (is(t0, QLatin1String("Conf:"))) {
        // The probe's answer raises its flag but is not part of any record.
        if (is(tokenAt(tok, 1), QLatin1String("Stack_Used")))
            m_answers[REP_STACK_USED] = true;
    } else if (is(t0, QLatin1String("Gamme")) || is(t0, QLatin1String("RANGE"))) {
        // The range a test ran in, sent with every record: it answers no
        // start-up range read or write (only the position-14 PARAM line does),
        // so it raises no flag.
        m_range = tokenAt(tok, 1);
        recognised = true;
    } else if (is(t0, QLatin1String("Recup_courbe"))) {
        recognised = handleTransferMarker(tok, line);
    } else if (is(t0, QLatin1String("Enreg_en_cours"))) {
        m_recordNumber = toInt(tokenAt(tok, 1));
        m_answers[REP_ENREG_EN_COURS] = true;
        recognised = true;
    }

    finishLine(recognised, line);
}

void CmdParser::finishLine(bool recognised, const QString &line)
{
    if (recognised) {
        if (m_transferring)
            emit CmdRawDataReceived(line);
        appendRecordText(line);
    } else {
        qCDebug(lcProtocol) << " unuse " << line;
    }
}

bool CmdParser::handleResult(const QStringList &tok)
{
    if (tok.size() < 4)
        return false;
    QString com;
    const uint nTest = uint(toInt(tok.at(1).left(2)));
    if (tok.at(2) == QLatin1String("Test_clear"))
        com = QStringLiteral("clear");
    bool isOk = false;
    const QString &verdict = tok.at(3);
    if (is(verdict, QLatin1String("DEFAUT")) || is(verdict, QLatin1String("FAILED")))
        isOk = false;
    else if (is(verdict, QLatin1String("CORRECT")) || is(verdict, QLatin1String("SUCCESS")))
        isOk = true;
    if (m_transferring)
        emit CmdResultatReceived(nTest, isOk, com);
    return true;
}

bool CmdParser::handleValues(const QStringList &tok)
{
    if (tok.size() < kValuesTokens)
        return false;
    std::array<int, 10> values;
    for (int k = 0; k < 10; ++k)
        values[size_t(k)] = toInt(tok.at(5 + k));
    return emitValues(toInt(tok.at(1)), toInt(tok.at(3)), values);
}

bool CmdParser::emitValues(int wireCurve, int x0, const std::array<int, 10> &values)
{
    QVector<QPointF> points;
    points.reserve(10);
    for (int k = 0; k < 10; ++k) {
        const double x = double(x0) + k;
        const double y = values[size_t(k)];
        if (std::fabs(x) > kMaxSample || std::fabs(y) > kMaxSample) {
            qCDebug(lcProtocol) << "V. line with a point out of range, ignored";
            return false;
        }
        points.append(QPointF(x, y));
    }
    int nCurve = wireCurve;
    // The instrument numbers its curves 0, 1, 2, 4, 5, 6.
    if (nCurve > 2)
        --nCurve;
    if (m_transferring)
        emit CmdValuesReceived(uint(nCurve), points);
    return true;
}

bool CmdParser::handleRatio(const QStringList &tok)
{
    if (tok.size() < 4)
        return false;
    const int v = toInt(tok.at(1));
    const QString sent = tok.at(3).trimmed();
    double value = 0.0;
    const bool isNumber = toDecimal(sent, &value);
    qCDebug(lcProtocol) << " voie " << v << " rapport " << sent;
    if (v < 0 || v >= kRatioSlots) {
        qCDebug(lcProtocol) << " voie out of range, ignored";
        return true;
    }
    m_ratios[v] = value;
    // "ERR" read as 0.00 would look like a measurement: show what came.
    m_ratioTexts[v] = isNumber ? QString::number(value, 'f', 2) : sent;
    m_ratioMeasured[v] = isNumber;
    if (v == 2) {
        if (m_ratioMeasured[0] && m_ratioMeasured[1] && m_ratioMeasured[2]) {
            // Divided first: the sum of three large finite ratios could overflow.
            m_ratios[3] = m_ratios[0] / 3 + m_ratios[1] / 3 + m_ratios[2] / 3;
            m_ratioTexts[3] = QString::number(m_ratios[3], 'f', 2);
        } else {
            // A mean over a missing or failed phase would pass for a real one.
            m_ratios[3] = 0.0;
            m_ratioTexts[3].clear();
        }
        for (uint i = 0; i < 4; ++i)
            emit CmdRapportReceived(i, m_ratioTexts[i]);
    }
    return true;
}

bool CmdParser::handleParam(const QStringList &tok, const QString &line)
{
    if (tok.size() < 3)
        return false;
    const int p = toInt(tok.at(1));
    const int value = toInt(tok.at(2));
    int flag = -1;
    switch (p) {
    case 13:
        m_settings.powerOffDelay = value;
        flag = REP_FALIM_TEMPS;
        break;
    case 12:
        m_settings.batteryThreshold = value;
        flag = REP_PILE_SEUIL;
        break;
    case 14:
        m_settings.startRange = value;
        flag = REP_TYPE_DEMARRAGE_GAMME;
        break;
    case 3:
        m_settings.continuityPatch = value;
        flag = REP_FVAL_CONTINUITE_ECART;
        break;
    default:
        break;
    }
    if (flag >= 0) {
        m_answers[flag] = true;
        qCDebug(lcProtocol) << " CMD_PARAM " << line;
    }
    return true;
}

bool CmdParser::handleTransferMarker(const QStringList &tok, QString &line)
{
    const QString t1 = tokenAt(tok, 1);
    if (is(t1, QLatin1String("debut"))) {
        m_transferring = true;
        m_recordText.clear();
        m_recordTextTrimmed = false;
        forgetRecordValues();
        emit cmdDebReceived(QStringLiteral("---\r"));
        return true;
    }
    if (is(t1, QLatin1String("fin"))) {
        m_endNumber = tokenAt(tok, 4);
        line = line + m_endNumber + QStringLiteral("\rfin de fichier\r");
        appendRecordText(line);
        m_answers[REP_FIN_ENREG] = true;
        if (m_transferring)
            emit CmdEndReceived(m_recordText, m_range, line);
        m_transferring = false;
        return true;
    }
    return false;
}

void CmdParser::forgetRecordValues()
{
    for (int i = 0; i < kRatioSlots; ++i) {
        m_ratios[i] = 0.0;
        m_ratioTexts[i].clear();
        m_ratioMeasured[i] = false;
    }
    m_range.clear();
}

void CmdParser::appendRecordText(const QString &line)
{
    m_recordText += line;
    // A device that never ends its record, or recognised lines outside any
    // record, must not grow the text without limit. Trimming an eighth at a
    // time keeps the cost of the move low.
    if (m_recordText.size() > kMaxRecordText + kMaxRecordText / 8) {
        if (!m_recordTextTrimmed)
            qCDebug(lcProtocol) << "record text over" << kMaxRecordText << "characters, the oldest are dropped";
        m_recordTextTrimmed = true;
        m_recordText.remove(0, m_recordText.size() - kMaxRecordText);
    }
}

/*
 * Turns the serveur attributes into ServerSettings, trimming every value and lowercasing the TLS
 * mode. It then checks port, mode and root certificate in that order and stops at the first
 * problem. connectOptions() later renders the checked values for QSqlDatabase. A missing host
 * returns at once, so a disabled section never carries a problem.
 */
#include "serversettings.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace {

// Compared after lowercasing, so Verify-Full is accepted as verify-full.
const char *const kSslModes[] = {"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};

// A value inside libpq's connection string: single quotes, with quote and
// backslash escaped. Qt turns ';' into a blank before libpq sees the string,
// so a value holding one is refused before it gets here.
QString quoted(const QString &value)
{
    QString v = value;
    // Backslashes go first, so the one added before a quote is not doubled again: a\b'c becomes
    // 'a\\b\'c'.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

} // namespace

ServerSettings ServerSettings::fromAttributes(const QString &host, const QString &port, const QString &database,
    const QString &user, const QString &sslMode, const QString &sslRootCert, const QString &laptop)
{
    ServerSettings s;
    s.host = host.trimmed();
    s.database = database.trimmed();
    s.user = user.trimmed();
    s.sslMode = sslMode.trimmed().toLower();
    s.sslRootCert = sslRootCert.trimmed();
    s.laptop = laptop.trimmed();
    if (!s.isEnabled())
        return s;
    // An empty port keeps 5432, while "70000" or "x" sets problem.
    if (!port.trimmed().isEmpty()) {
        bool ok = false;
        s.port = port.trimmed().toInt(&ok);
        if (!ok || s.port < 1 || s.port > 65535) {
            s.problem = QCoreApplication::translate("ServerSettings", "port « %1 » invalide").arg(port);
            return s;
        }
    }
    if (!s.sslMode.isEmpty()) {
        bool known = false;
        for (const char *m : kSslModes)
            known = known || s.sslMode == QLatin1String(m);
        if (!known) {
            s.problem = QCoreApplication::translate("ServerSettings", "mode TLS « %1 » inconnu").arg(sslMode);
            return s;
        }
    }
    // Uses the effective mode, so a certificate with no mode written passes under the default
    // verify-full.
    if (!s.sslRootCert.isEmpty() && !s.verifiesServer()) {
        // The administrator meant the server to be checked; a mode that does
        // not would ignore the certificate without a word.
        s.problem = QCoreApplication::translate("ServerSettings",
            "certificat « %1 » ignoré en mode TLS « %2 », qui ne vérifie pas le serveur (verify-ca ou verify-full)")
                        .arg(sslRootCert, s.sslMode);
        return s;
    }
    // Refused here because connectOptions() joins its options with ';'.
    if (s.sslRootCert.contains(QLatin1Char(';'))) {
        s.problem
            = QCoreApplication::translate("ServerSettings", "chemin du certificat « %1 » invalide").arg(sslRootCert);
        return s;
    }
    return s;
}

QString ServerSettings::connectOptions(int connectTimeoutS, int statementTimeoutMs) const
{
    QStringList options;
    // Unquoted; fromAttributes() accepts only the listed mode names.
    options << QStringLiteral("sslmode=%1").arg(effectiveSslMode());
    if (!sslRootCert.isEmpty())
        options << QStringLiteral("sslrootcert=%1").arg(quoted(sslRootCert));
    options << QStringLiteral("connect_timeout=%1").arg(connectTimeoutS);
    options << QStringLiteral("application_name=kelvorix2");
    // Zero or less adds no statement limit; 30000 gives options='-c statement_timeout=30000'.
    if (statementTimeoutMs > 0)
        options << QStringLiteral("options=%1")
                       .arg(quoted(QStringLiteral("-c statement_timeout=%1").arg(statementTimeoutMs)));
    // With no certificate and no statement limit this gives, for example,
    // sslmode=verify-full;connect_timeout=10;application_name=kelvorix2.
    return options.join(QLatin1Char(';'));
}

QString ServerSettings::effectiveSslMode() const
{
    return sslMode.isEmpty() ? QString::fromLatin1(kDefaultSslMode) : sslMode;
}

bool ServerSettings::verifiesServer() const
{
    const QString mode = effectiveSslMode();
    return mode == QLatin1String("verify-ca") || mode == QLatin1String("verify-full");
}

QString ServerSettings::laptopName() const
{
    return laptop.isEmpty() ? QSysInfo::machineHostName() : laptop;
}

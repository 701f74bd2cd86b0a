#pragma once

#include <QString>

/// The record server of a fleet, from the optional <serveur> section of
/// config.xml. No password: libpq takes it from the owner-only ~/.pgpass
/// (or the file or variable libpq itself names), never this program.
struct ServerSettings
{
    static constexpr int kDefaultPort = 5432;
    static constexpr const char *kDefaultSslMode = "verify-full";

    QString host; ///< name or address; empty: no server, the program works alone
    int port = kDefaultPort;
    QString database;
    QString user;
    /// libpq's TLS mode as written: disable, allow, prefer, require,
    /// verify-ca or verify-full; empty: kDefaultSslMode (not libpq's own
    /// default, prefer, which crosses in clear text without a word).
    QString sslMode;
    /// The authority that signed the server's certificate (verify-ca,
    /// verify-full); empty: libpq's default (~/.postgresql/root.crt).
    QString sslRootCert;
    /// How this laptop is named on the server; the host name when empty.
    QString laptop;
    /// Why the section cannot be used (an unknown TLS mode, a bad port...);
    /// empty when it can.
    QString problem;

    /// A section with a host was found.
    bool isEnabled() const { return !host.isEmpty(); }
    bool isUsable() const { return isEnabled() && problem.isEmpty(); }

    /// The options for QSqlDatabase::setConnectOptions(): TLS mode, root
    /// certificate, the time allowed to connect and to run one statement.
    /// Only values checked by fromAttributes() go in.
    QString connectOptions(int connectTimeoutS, int statementTimeoutMs) const;
    /// The TLS mode the connection uses: the written one, else kDefaultSslMode.
    QString effectiveSslMode() const;
    /// The server's certificate is checked (verify-ca, verify-full): the
    /// link is private and goes to the right server.
    bool verifiesServer() const;
    /// The laptop's name on the server.
    QString laptopName() const;

    /// The settings from the section's attributes (hote, port, base,
    /// utilisateur, sslmode, sslrootcert, portable); an attribute that would
    /// change the meaning of the connection options, or a root certificate
    /// given with a mode that does not check the server, sets problem.
    static ServerSettings fromAttributes(const QString &host, const QString &port, const QString &database,
        const QString &user, const QString &sslMode, const QString &sslRootCert, const QString &laptop);
};

#pragma once

#include <QString>
#include <QStringList>

class ServerConnection;

/// The schema the program's queries need (the number of the last migration
/// in sql/).
constexpr int kServerSchemaVersion = 4;

/// A script's statements, one by one, trimmed, the empty ones left out: the
/// driver runs only the first of several sent at once and says nothing of
/// the others' errors. Splits at the semicolons outside single quotes,
/// dollar quotes ($$ ... $$, $tag$ ... $tag$) and "--" comments, which are
/// dropped.
QStringList sqlStatements(const QString &script);

/// The schema version of the connection's base (0: none yet); -1 on
/// failure, the problem noted on connection.
int serverSchemaVersion(ServerConnection &connection);

/// Brings the base up to date with the migrations built into the program
/// (kvx2.schema_version), in one transaction under an advisory lock so that
/// two laptops never apply them together; as kvx2_admin when the account is
/// one, so that the tables belong to the owning role. False, the problem
/// noted on connection (Schema: this account may not do it), on failure.
/// A base newer than the program is left as it is; version: the base's
/// version once done.
bool migrateServerSchema(ServerConnection &connection, int *version = nullptr);

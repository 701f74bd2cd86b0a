#pragma once

// Fills the fleet server's table of records for a benchmark, in one
// statement: rows records of transformers transformers (three per
// substation), ten years of tests, 100 laptops, each row the template record
// with the ten "#" of its comment replaced by the row's number, so that every
// row has bytes and a key of its own.

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

/// The comment a template record carries, which each row replaces.
inline QString serverFillMark()
{
    return QStringLiteral("##########");
}

/// Empty when the rows are in, else what failed.
inline QString fillServerRecords(QSqlDatabase db, const QByteArray &templateXml, int transformers, int rows)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE bench_template (xml bytea NOT NULL)"));
    q.prepare(QStringLiteral("INSERT INTO bench_template VALUES (?)"));
    q.addBindValue(templateXml);
    if (!q.exec())
        return QStringLiteral("template: ") + q.lastError().text();
    q.exec(QStringLiteral("SET statement_timeout = 0"));
    q.prepare(QStringLiteral(
        "INSERT INTO kvx2.records (sha256, laptop, file_name, uploaded_at, releveur, date_text, test_date, poste, "
        "code_gdo, num_transfo, puissance, fabricant, tension_ht1, fusible, tension_bt, gamme_mesure, couplage, "
        "prise, pas, ucc, tests, verdict, rapport1, rapport2, rapport3, rapport_moyen, poste_key, transfo_key, "
        "search_text, record_xml) "
        "SELECT encode(sha256(x), 'hex'), 'portable ' || (i % 100), 'Poste ' || p || '_T' || t || '_' || i || '.kv2', "
        "  (date '2015-01-01' + d)::timestamptz + (i % 36000) * interval '1 second', 'Releveur ' || (i % 300), "
        "  to_char(date '2015-01-01' + d, 'DD/MM/YYYY'), date '2015-01-01' + d, 'Poste ' || p, code, 'T' || t, "
        "  '400 kVA', 'France Transfo', '20 kV', 'Non', '410 V', '20kV', 'Dyn11', '0', '2.5', '4', "
        "  repeat('P', 19), 'P', 48.77, 48.78, 48.79, 48.78, 'poste ' || p, 't' || t, "
        "  'poste ' || p || E'\\n' || 't' || t || E'\\n' || to_char(date '2015-01-01' + d, 'DD/MM/YYYY') || "
        "  E'\\n' || code || E'\\n400 kva', x "
        "FROM (SELECT i, (i % ?) / 3 AS p, (i % ?) % 3 + 1 AS t, (i / ?) * 365 + (i * 7) % 300 AS d, "
        "        (100000 + (i::bigint * 7919) % 900000)::text AS code, "
        "        overlay(b.xml PLACING convert_to(lpad(i::text, 10, '0'), 'UTF8') "
        "                FROM position(convert_to('##########', 'UTF8') IN b.xml) FOR 10) AS x "
        "      FROM generate_series(0, ? - 1) AS i, bench_template AS b) AS g"));
    for (const int v : {transformers, transformers, transformers, rows})
        q.addBindValue(v);
    if (!q.exec())
        return QStringLiteral("fill: ") + q.lastError().text();
    return QString();
}

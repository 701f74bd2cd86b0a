-- The server keeps its own rules: a technician no longer writes rows, he
-- hands a record file to kvx2.submit_record(), which checks that it is a
-- record, reads every listed column from the file itself, stamps who sent it
-- and when, and chooses the id. What a laptop says about a record beyond its
-- bytes (its own name, the file's name) is kept for information only.

-- Who sent the row, as the server knows the login; NULL for the rows sent
-- before the stamp existed.
ALTER TABLE kvx2.records ADD COLUMN submitted_by text;

-- Rows that are not records, set aside by this migration with the reason;
-- only the administrator reads them.
CREATE TABLE kvx2.records_set_aside (
    id bigint PRIMARY KEY,
    sha256 text NOT NULL,
    laptop text NOT NULL,
    file_name text NOT NULL,
    uploaded_at timestamptz NOT NULL,
    set_aside_at timestamptz NOT NULL DEFAULT now(),
    reason text NOT NULL,
    record_xml bytea NOT NULL
);

-- The largest record file the server takes, in bytes: 8 MiB. The record of
-- a real test holds a few thousand points per curve (about 1 MB at most);
-- the program can write up to 374,706,574 bytes (six curves of a million
-- points). The server checks the whole file is well-formed XML, which costs
-- it about 40 times the file's size in memory for the time of a submission
-- and some seconds of processor per 10 MB: past this bound a record stays on
-- its laptop.
CREATE FUNCTION kvx2.record_size_limit() RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS 'SELECT 8 * 1024 * 1024';

-- Characters of one text of a record (the program's own bound), and of a
-- substation or transformer key: the transformer index holds both keys, and
-- an index row cannot exceed about 2,700 bytes (4 bytes a character at most).
CREATE FUNCTION kvx2.text_limit() RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS 'SELECT 32767';
CREATE FUNCTION kvx2.key_limit() RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS 'SELECT 256';

-- The text without the blanks around it, blanks as the program knows them
-- (Unicode white space).
CREATE FUNCTION kvx2.trimmed(t text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$
SELECT btrim(t, E' \t\n\r\f\u000b\u0085\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a\u2028\u2029\u202f\u205f\u3000')
$$;

-- A substation or transformer as the transformer index holds it: trimmed,
-- lower case, at most key_limit() characters (the program cuts its keys the
-- same way).
CREATE FUNCTION kvx2.record_key(t text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$
SELECT left(lower(kvx2.trimmed(t)), kvx2.key_limit())
$$;

-- A decimal number as typed ("48.71", "2,5", ".5"), NULL for anything else.
CREATE FUNCTION kvx2.decimal_value(t text) RETURNS double precision
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$
SELECT CASE WHEN v ~ '^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)$' AND length(v) < 300 THEN v::double precision END
FROM (SELECT replace(kvx2.trimmed(t), ',', '.') AS v) s
$$;

-- A ratio as the history lists it: a number (exponent allowed), NULL for
-- "---", "" and the like.
CREATE FUNCTION kvx2.ratio_value(t text) RETURNS double precision
    LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
    AS $$
DECLARE
    v text := replace(kvx2.trimmed(t), ',', '.');
BEGIN
    IF v !~ '^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?$' OR length(v) > 300 THEN
        RETURN NULL;
    END IF;
    RETURN v::double precision;
EXCEPTION WHEN numeric_value_out_of_range THEN
    RETURN NULL;
END
$$;

-- A nameplate voltage in volts ("20 kV", "410 V", "400-237 V", "15000"),
-- NULL when the text holds none.
CREATE FUNCTION kvx2.voltage_value(t text) RETURNS double precision
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$
SELECT CASE WHEN v > 0 THEN CASE WHEN lower(m[2]) = 'kv' THEN v * 1000.0 ELSE v END END
FROM (SELECT regexp_match(t,
          '^[ \t\n\r\f\v]*([0-9]+(?:[.,][0-9]+)?)[ \t\n\r\f\v]*(?:[-/][ \t\n\r\f\v]*[0-9]+(?:[.,][0-9]+)?[ \t\n\r\f\v]*)?(kV|V|)[ \t\n\r\f\v]*$',
          'i') AS m) s,
     LATERAL (SELECT kvx2.decimal_value(m[1]) AS v) d
$$;

-- x rounded to two decimals as the program shows a percentage.
CREATE FUNCTION kvx2.shown(x double precision) RETURNS double precision
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS 'SELECT sign(x) * floor(abs(x) * 100.0 + 0.5) / 100.0';

-- The verdict of the ratio analysis (IEC 60076-1: each phase within the lower
-- of 0.5 % and u_k/10 of the nameplate ratio, the spread between the phases
-- at most 0.5 %), as the program judges it on the ratio of the line voltages:
-- 'P' when every phase and the spread pass, 'F' when one of them fails, '-'
-- when something is missing and nothing failed.
CREATE FUNCTION kvx2.ratio_verdict(hv_text text, lv_text text, vector_group text, tap_position text,
                                   tap_step text, uk_text text, ratios text[])
    RETURNS text
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
    AS $$
DECLARE
    problem boolean := false;      -- a value makes the nominal ratio or the limit unknown
    judged boolean := kvx2.trimmed(coalesce(vector_group, '')) <> '';
    limit_percent double precision := 0.5;
    uk double precision;
    u1 double precision := kvx2.voltage_value(hv_text);
    u2 double precision := kvx2.voltage_value(lv_text);
    position double precision := 0;
    step double precision;
    nominal double precision;
    measured double precision[] := '{}';
    r double precision;
    shown double precision;
    any_fail boolean := false;
    all_pass boolean;
    spread_verdict text := '-';
BEGIN
    IF kvx2.trimmed(coalesce(uk_text, '')) <> '' THEN
        uk := kvx2.decimal_value(uk_text);
        IF uk IS NULL OR NOT uk > 0 OR uk >= 100 THEN
            problem := true;
        ELSIF uk / 10.0 < limit_percent THEN
            limit_percent := uk / 10.0;
        END IF;
    END IF;
    IF u1 IS NOT NULL AND u2 IS NOT NULL THEN
        IF kvx2.trimmed(coalesce(tap_position, '')) <> '' THEN
            position := kvx2.decimal_value(tap_position);
        END IF;
        IF position IS NULL THEN
            problem := true;
        ELSIF position <> 0 THEN
            step := kvx2.decimal_value(coalesce(tap_step, ''));
            IF step IS NULL OR step < 0 THEN
                problem := true;
                u1 := NULL;
            ELSE
                u1 := u1 * (1.0 + position * step / 100.0);
                IF NOT u1 > 0 THEN
                    problem := true;
                    u1 := NULL;
                END IF;
            END IF;
        END IF;
        nominal := u1 / u2;
    ELSE
        problem := true;
    END IF;
    problem := problem OR NOT judged;
    all_pass := NOT problem AND nominal IS NOT NULL;
    FOR i IN 1..3 LOOP
        r := kvx2.decimal_value(coalesce(ratios[i], ''));
        IF r IS NULL OR NOT r > 0 THEN
            all_pass := false;
            CONTINUE;
        END IF;
        measured := measured || r;
        IF nominal > 0 AND NOT problem THEN
            shown := kvx2.shown(abs((r - nominal) / nominal * 100.0));
            IF shown <= limit_percent + 1e-9 THEN
                NULL;
            ELSE
                any_fail := true;
                all_pass := false;
            END IF;
        END IF;
    END LOOP;
    IF cardinality(measured) = 3 AND judged THEN
        shown := kvx2.shown((greatest(measured[1], measured[2], measured[3])
                             - least(measured[1], measured[2], measured[3]))
                            / (measured[1] / 3 + measured[2] / 3 + measured[3] / 3) * 100.0);
        spread_verdict := CASE WHEN shown <= 0.5 + 1e-9 THEN 'P' ELSE 'F' END;
    END IF;
    any_fail := any_fail OR spread_verdict = 'F';
    all_pass := all_pass AND spread_verdict = 'P';
    RETURN CASE WHEN any_fail THEN 'F' WHEN all_pass THEN 'P' ELSE '-' END;
END
$$;

-- A whole number as the program reads an attribute: blanks around allowed,
-- an empty or missing one is 0; NULL when it is not one.
CREATE FUNCTION kvx2.whole_number(t text) RETURNS bigint
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$
SELECT CASE WHEN coalesce(t, '') = '' THEN 0
            WHEN t ~ '^[ \t\n\r\f\v]*[+-]?[0-9]{1,18}[ \t\n\r\f\v]*$' THEN btrim(t, E' \t\n\r\f\u000b')::bigint END
$$;

-- A record's test date, "dd/MM/yyyy" with blanks around; NULL when the text
-- is not a date.
CREATE FUNCTION kvx2.record_date(t text) RETURNS date
    LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
    AS $$
DECLARE
    m text[] := regexp_match(kvx2.trimmed(t), '^([0-9]{2})/([0-9]{2})/([0-9]{4})$');
BEGIN
    IF m IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN make_date(m[3]::integer, m[2]::integer, m[1]::integer);
EXCEPTION WHEN OTHERS THEN
    RETURN NULL;
END
$$;

-- What the server lists of a record file, read from the file as the program
-- reads it (the first section and the first element of each name count).
-- refusal says why the bytes are not a record the server takes; the other
-- values are then NULL.
CREATE FUNCTION kvx2.record_head(record_xml bytea,
    OUT refusal text,
    OUT releveur text, OUT date_text text, OUT test_date date, OUT poste text, OUT code_gdo text,
    OUT num_transfo text, OUT puissance text, OUT fabricant text, OUT tension_ht1 text, OUT fusible text,
    OUT tension_bt text, OUT gamme_mesure text, OUT couplage text, OUT prise text, OUT pas text, OUT ucc text,
    OUT tests text, OUT verdict text, OUT rapport1 double precision, OUT rapport2 double precision,
    OUT rapport3 double precision, OUT rapport_moyen double precision, OUT poste_key text,
    OUT transfo_key text, OUT search_text text)
    LANGUAGE plpgsql STABLE PARALLEL SAFE
    SET search_path = pg_catalog, kvx2
    AS $$
DECLARE
    source text;
    cut integer;
    doc xml;
    info xml;
    nameplate xml;
    test_list xml;
    ratio_list xml;
    ratio text[] := ARRAY['', '', '', ''];
    letters text[] := array_fill('-'::text, ARRAY[19]);
    t record;
    texts text[];
    has_ids boolean;
BEGIN
    IF octet_length(record_xml) > kvx2.record_size_limit() THEN
        refusal := format('le fichier a %s octets, plus que les %s que le serveur accepte',
                          octet_length(record_xml), kvx2.record_size_limit());
        RETURN;
    END IF;
    BEGIN
        source := convert_from(record_xml, 'UTF8');
    EXCEPTION WHEN OTHERS THEN
        refusal := 'le fichier n''est pas du texte UTF-8';
        RETURN;
    END;
    -- The program refuses a document type with declarations of its own.
    IF source ~ '<!DOCTYPE[^>]*\[' OR source ~ '<!ENTITY' THEN
        refusal := 'le fichier déclare une DTD interne ou des entités';
        RETURN;
    END IF;
    IF NOT xml_is_well_formed_document(source) THEN
        refusal := 'document XML mal formé';
        RETURN;
    END IF;
    -- What the base lists is in the file's head, ahead of the curves: only
    -- that part is parsed again and searched (a record's curves are most of
    -- its bytes).
    cut := strpos(source, '<graph');
    BEGIN
        doc := xmlparse(DOCUMENT CASE WHEN cut > 0 THEN left(source, cut - 1) || '</DaxoKelvorantum>' ELSE source END);
    EXCEPTION WHEN OTHERS THEN
        refusal := 'ce n''est pas un enregistrement KELVORANTE 2 (sa tête, avant les courbes, est illisible)';
        RETURN;
    END;
    SELECT x.info, x.nameplate, x.tests, x.rapports INTO info, nameplate, test_list, ratio_list
    FROM XMLTABLE('/DaxoKelvorantum' PASSING doc
                  COLUMNS info xml PATH 'info[1]', nameplate xml PATH 'analyse[1]',
                          tests xml PATH 'tests[1]', rapports xml PATH 'rapports[1]') x;
    IF NOT FOUND THEN
        refusal := 'ce n''est pas un enregistrement KELVORANTE 2 (pas d''élément DaxoKelvorantum)';
        RETURN;
    END IF;
    IF info IS NULL OR test_list IS NULL OR ratio_list IS NULL THEN
        refusal := 'il manque la section info, tests ou rapports';
        RETURN;
    END IF;
    SELECT ARRAY[x.releveur, x.date, x.poste, x.code_gdo, x.num_transfo, x.puissance, x.fabricant,
                 x.tension_ht1, x.fusible, x.tension_bt, x.gamme_mesure], x.has_ids INTO texts, has_ids
    FROM XMLTABLE('/info' PASSING info
                  COLUMNS releveur text PATH 'releveur[1]', date text PATH 'date[1]', poste text PATH 'poste[1]',
                          code_gdo text PATH 'code_gdo[1]', num_transfo text PATH 'num_transfo[1]',
                          puissance text PATH 'puissance[1]', fabricant text PATH 'fabricant[1]',
                          tension_ht1 text PATH 'tension_ht1[1]', fusible text PATH 'fusible[1]',
                          tension_bt text PATH 'tension_bt[1]', gamme_mesure text PATH 'gamme_mesure[1]',
                          has_ids boolean PATH 'boolean(date and poste and num_transfo)') x;
    IF NOT has_ids THEN
        refusal := 'il manque date, poste ou num_transfo dans la section info';
        RETURN;
    END IF;
    -- Text made of blanks only is no text to the program.
    FOR i IN 1..11 LOOP
        texts[i] := CASE WHEN kvx2.trimmed(coalesce(texts[i], '')) = '' THEN '' ELSE texts[i] END;
    END LOOP;
    IF nameplate IS NOT NULL THEN
        SELECT ARRAY[x.couplage, x.prise, x.pas, x.ucc] || texts INTO texts
        FROM XMLTABLE('/analyse' PASSING nameplate
                      COLUMNS couplage text PATH '@couplage', prise text PATH '@prise', pas text PATH '@pas',
                              ucc text PATH '@ucc') x;
    ELSE
        texts := ARRAY['', '', '', ''] || texts;
    END IF;
    -- The first test of each number counts: "res" 1 passed, else
    -- "sans_resultat" 1 no verdict, else failed. A missing number is test 0.
    FOR t IN
        SELECT DISTINCT ON (n) n, p, none
        FROM XMLTABLE('/tests/test' PASSING test_list
                      COLUMNS ord FOR ORDINALITY, num text PATH '@num', res text PATH '@res',
                              sans_resultat text PATH '@sans_resultat') x,
             LATERAL (SELECT kvx2.whole_number(x.num) AS n, kvx2.whole_number(x.res) = 1 AS p,
                             kvx2.whole_number(x.sans_resultat) = 1 AS none) v
        WHERE n BETWEEN 0 AND 18
        ORDER BY n, ord
    LOOP
        letters[t.n + 1] := CASE WHEN t.p THEN 'P' WHEN t.none THEN '-' ELSE 'F' END;
    END LOOP;
    FOR t IN
        SELECT DISTINCT ON (n) n, val
        FROM XMLTABLE('/rapports/rapport' PASSING ratio_list
                      COLUMNS ord FOR ORDINALITY, num text PATH '@num', val text PATH '@val') x,
             LATERAL (SELECT kvx2.whole_number(x.num) AS n) v
        WHERE n BETWEEN 0 AND 3
        ORDER BY n, ord
    LOOP
        ratio[t.n + 1] := coalesce(t.val, '');
    END LOOP;
    texts := texts || ratio;
    FOR i IN 1..array_length(texts, 1) LOOP
        texts[i] := coalesce(texts[i], '');
        IF length(texts[i]) > kvx2.text_limit() THEN
            refusal := format('un champ a %s caractères, plus que les %s qu''un enregistrement peut contenir',
                              length(texts[i]), kvx2.text_limit());
            RETURN;
        END IF;
    END LOOP;
    couplage := texts[1]; prise := texts[2]; pas := texts[3]; ucc := texts[4];
    releveur := texts[5]; date_text := texts[6]; poste := texts[7]; code_gdo := texts[8];
    num_transfo := texts[9]; puissance := texts[10]; fabricant := texts[11]; tension_ht1 := texts[12];
    fusible := texts[13]; tension_bt := texts[14]; gamme_mesure := texts[15];
    test_date := kvx2.record_date(date_text);
    tests := array_to_string(letters, '');
    verdict := CASE
        WHEN tests LIKE '%F%' THEN 'F'
        ELSE kvx2.ratio_verdict(tension_ht1, tension_bt, couplage, prise, pas, ucc, ratio)
    END;
    IF verdict = 'P' AND tests <> repeat('P', 19) THEN
        verdict := '-';
    END IF;
    rapport1 := kvx2.ratio_value(ratio[1]);
    rapport2 := kvx2.ratio_value(ratio[2]);
    rapport3 := kvx2.ratio_value(ratio[3]);
    rapport_moyen := kvx2.ratio_value(ratio[4]);
    poste_key := kvx2.record_key(poste);
    transfo_key := kvx2.record_key(num_transfo);
    search_text := lower(concat_ws(E'\n', poste, num_transfo, date_text, code_gdo, puissance));
END
$$;

-- The one way a record reaches the base: the file's bytes, the laptop's name
-- and the file's name on it (both for information). The server reads every
-- listed column from the bytes, keys the row by their SHA-256, stamps the
-- login and the time, and chooses the id. True when the row is new, false
-- when the base already had these bytes. Refuses (raises) what is not a
-- record the server takes, saying why.
CREATE FUNCTION kvx2.submit_record(record_xml bytea, laptop text, file_name text) RETURNS boolean
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, kvx2
    AS $$
#variable_conflict use_variable
DECLARE
    h record;
    added bigint;
BEGIN
    IF record_xml IS NULL OR laptop IS NULL OR file_name IS NULL THEN
        RAISE EXCEPTION 'enregistrement refusé : fichier, poste de travail ou nom de fichier absent'
            USING ERRCODE = 'null_value_not_allowed';
    END IF;
    IF length(laptop) > 1000 OR length(file_name) > 1000 THEN
        RAISE EXCEPTION 'enregistrement refusé : nom du poste de travail ou du fichier de plus de 1000 caractères'
            USING ERRCODE = 'string_data_right_truncation';
    END IF;
    IF octet_length(record_xml) > kvx2.record_size_limit() THEN
        RAISE EXCEPTION 'enregistrement refusé : le fichier a % octets, plus que les % que le serveur accepte',
            octet_length(record_xml), kvx2.record_size_limit() USING ERRCODE = 'program_limit_exceeded';
    END IF;
    h := kvx2.record_head(record_xml);
    IF h.refusal IS NOT NULL THEN
        RAISE EXCEPTION 'enregistrement refusé : %', h.refusal USING ERRCODE = 'invalid_xml_document';
    END IF;
    INSERT INTO kvx2.records (sha256, laptop, file_name, uploaded_at, submitted_by, releveur, date_text,
        test_date, poste, code_gdo, num_transfo, puissance, fabricant, tension_ht1, fusible, tension_bt,
        gamme_mesure, couplage, prise, pas, ucc, tests, verdict, rapport1, rapport2, rapport3, rapport_moyen,
        poste_key, transfo_key, search_text, record_xml)
    VALUES (encode(sha256(record_xml), 'hex'), laptop, file_name, now(), session_user, h.releveur,
        h.date_text, h.test_date, h.poste, h.code_gdo, h.num_transfo, h.puissance, h.fabricant,
        h.tension_ht1, h.fusible, h.tension_bt, h.gamme_mesure, h.couplage, h.prise, h.pas, h.ucc, h.tests,
        h.verdict, h.rapport1, h.rapport2, h.rapport3, h.rapport_moyen, h.poste_key, h.transfo_key,
        h.search_text, record_xml)
    ON CONFLICT (sha256) DO NOTHING;
    GET DIAGNOSTICS added = ROW_COUNT;
    RETURN added > 0;
END
$$;

-- The rows already there: each read again from its own file. What is not a
-- record goes aside; the rest get their columns from their file, and no
-- login (they came before the stamp).
CREATE TEMPORARY TABLE record_heads ON COMMIT DROP AS
SELECT r.id, h.*
FROM kvx2.records r, LATERAL kvx2.record_head(r.record_xml) h;

INSERT INTO kvx2.records_set_aside (id, sha256, laptop, file_name, uploaded_at, reason, record_xml)
SELECT r.id, r.sha256, r.laptop, r.file_name, r.uploaded_at, h.refusal, r.record_xml
FROM kvx2.records r JOIN record_heads h ON h.id = r.id
WHERE h.refusal IS NOT NULL;

DELETE FROM kvx2.records r USING kvx2.records_set_aside s WHERE r.id = s.id;

UPDATE kvx2.records r
SET releveur = h.releveur, date_text = h.date_text, test_date = h.test_date, poste = h.poste,
    code_gdo = h.code_gdo, num_transfo = h.num_transfo, puissance = h.puissance, fabricant = h.fabricant,
    tension_ht1 = h.tension_ht1, fusible = h.fusible, tension_bt = h.tension_bt,
    gamme_mesure = h.gamme_mesure, couplage = h.couplage, prise = h.prise, pas = h.pas, ucc = h.ucc,
    tests = h.tests, verdict = h.verdict, rapport1 = h.rapport1, rapport2 = h.rapport2,
    rapport3 = h.rapport3, rapport_moyen = h.rapport_moyen, poste_key = h.poste_key,
    transfo_key = h.transfo_key, search_text = h.search_text, submitted_by = NULL
FROM record_heads h
WHERE h.id = r.id AND h.refusal IS NULL;

-- Ids written by hand may lie ahead of the sequence: the next one follows
-- the largest.
SELECT setval(pg_get_serial_sequence('kvx2.records', 'id'), coalesce(max(id), 0) + 1, false) FROM kvx2.records;

-- The keys the transformer index holds stay within an index row.
ALTER TABLE kvx2.records ADD CONSTRAINT records_keys_bounded
    CHECK (length(poste_key) <= kvx2.key_limit() AND length(transfo_key) <= kvx2.key_limit());

-- The technicians read and submit; nobody but the administrator writes rows
-- or the schema version, or reads what was set aside.
REVOKE ALL ON FUNCTION kvx2.submit_record(bytea, text, text) FROM PUBLIC;
DO $$
BEGIN
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_technicien') THEN
        REVOKE INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER
            ON kvx2.records, kvx2.schema_version FROM kvx2_technicien;
        REVOKE ALL ON ALL SEQUENCES IN SCHEMA kvx2 FROM kvx2_technicien;
        REVOKE ALL ON kvx2.records_set_aside FROM kvx2_technicien;
        GRANT EXECUTE ON FUNCTION kvx2.submit_record(bytea, text, text) TO kvx2_technicien;
    END IF;
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_ingenieur') THEN
        REVOKE ALL ON kvx2.records_set_aside FROM kvx2_ingenieur;
    END IF;
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_admin') AND pg_has_role('kvx2_admin', 'MEMBER') THEN
        IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_technicien') THEN
            ALTER DEFAULT PRIVILEGES FOR ROLE kvx2_admin IN SCHEMA kvx2
                REVOKE INSERT ON TABLES FROM kvx2_technicien;
            ALTER DEFAULT PRIVILEGES FOR ROLE kvx2_admin IN SCHEMA kvx2
                REVOKE USAGE ON SEQUENCES FROM kvx2_technicien;
        END IF;
    END IF;
END
$$;

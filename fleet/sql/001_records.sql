-- The fleet's records, one row per record file, keyed by the SHA-256 of the
-- file's bytes: a laptop that sends a record twice (an answer lost on the
-- way) leaves one row. Rows are only ever added: the technicians' role may
-- insert and read, never change or delete (roles.sql).
-- Made by roles.sql in a set-up with roles; CREATE SCHEMA would ask for a
-- right on the base even when the schema is there.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_namespace WHERE nspname = 'kvx2') THEN
        CREATE SCHEMA kvx2;
    END IF;
END
$$;

CREATE TABLE kvx2.schema_version (
    version integer PRIMARY KEY,
    applied_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE kvx2.records (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    sha256 text NOT NULL UNIQUE CHECK (sha256 ~ '^[0-9a-f]{64}$'),
    laptop text NOT NULL,
    file_name text NOT NULL,
    uploaded_at timestamptz NOT NULL DEFAULT now(),
    -- The identification as typed (the record file's info tags).
    releveur text NOT NULL,
    date_text text NOT NULL,
    test_date date,            -- date_text read as dd/MM/yyyy; NULL when it is not a date
    poste text NOT NULL,
    code_gdo text NOT NULL,
    num_transfo text NOT NULL,
    puissance text NOT NULL,
    fabricant text NOT NULL,
    tension_ht1 text NOT NULL,
    fusible text NOT NULL,
    tension_bt text NOT NULL,
    gamme_mesure text NOT NULL,
    couplage text NOT NULL,
    prise text NOT NULL,
    pas text NOT NULL,
    ucc text NOT NULL,
    -- The 19 verdicts (P passed, F failed, - none) and the overall one.
    tests text NOT NULL CHECK (length(tests) = 19),
    verdict text NOT NULL CHECK (verdict IN ('P', 'F', '-')),
    -- The three phase ratios and their mean; NULL when not a number.
    rapport1 double precision,
    rapport2 double precision,
    rapport3 double precision,
    rapport_moyen double precision,
    -- Substation and transformer trimmed and case-folded by the program: the
    -- keys of "every test of this transformer".
    poste_key text NOT NULL,
    transfo_key text NOT NULL,
    -- What the history's search looks in, case-folded.
    search_text text NOT NULL,
    -- The whole record file, byte for byte (stored compressed).
    record_xml bytea NOT NULL,
    CHECK (sha256 = encode(sha256(record_xml), 'hex'))
);

-- lz4 compresses the record files about as well as PostgreSQL's own method
-- and many times faster; a server built without it keeps its own.
DO $$
BEGIN
    ALTER TABLE kvx2.records ALTER COLUMN record_xml SET COMPRESSION lz4;
EXCEPTION WHEN OTHERS THEN
    RAISE NOTICE 'record_xml stays compressed by pglz: %', SQLERRM;
END
$$;

-- Every test of one transformer, newest first; also the previous-record
-- lookup (same keys, an earlier date).
CREATE INDEX records_transformer ON kvx2.records (poste_key, transfo_key, test_date DESC NULLS LAST, uploaded_at DESC);
-- The history's first page without a search: the newest tests.
CREATE INDEX records_newest ON kvx2.records (test_date DESC NULLS LAST, uploaded_at DESC);

-- The technicians' default rights include every table; the version table is
-- the migrations' own.
DO $$
BEGIN
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_technicien') THEN
        REVOKE INSERT ON kvx2.schema_version FROM kvx2_technicien;
    END IF;
END
$$;

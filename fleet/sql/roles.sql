-- Roles of the fleet's record base. Run by a superuser, in the base the program
-- connects to, before the first contact (running it again changes nothing):
--     psql -d kvx2 -f roles.sql
--
--   kvx2_admin       owns the schema; the program's first contact with an
--                    account of this role applies the migrations
--   kvx2_technicien  submits records (kvx2.submit_record) and reads them,
--                    never updates or deletes them: the base is an audit trail
--   kvx2_ingenieur   reads, and decides on the records (approves one or
--                    sends it back, kvx2.decide_record(); schema version 4
--                    on): the decisions are only ever added, never changed
--
-- Accounts are members of one of them, for example:
--     CREATE ROLE dupont LOGIN PASSWORD '...' IN ROLE kvx2_technicien;
--     CREATE ROLE bureau LOGIN PASSWORD '...' IN ROLE kvx2_ingenieur;
--     CREATE ROLE kvx2_maj LOGIN PASSWORD '...' IN ROLE kvx2_admin;
-- and an existing account becomes an engineer with
--     GRANT kvx2_ingenieur TO martin;
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_admin') THEN
        CREATE ROLE kvx2_admin NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_technicien') THEN
        CREATE ROLE kvx2_technicien NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_ingenieur') THEN
        CREATE ROLE kvx2_ingenieur NOLOGIN;
    END IF;
END
$$;

CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE SCHEMA IF NOT EXISTS kvx2 AUTHORIZATION kvx2_admin;
REVOKE ALL ON SCHEMA kvx2 FROM PUBLIC;
GRANT USAGE ON SCHEMA kvx2 TO kvx2_technicien, kvx2_ingenieur;

-- What the migrations create (as kvx2_admin), and what they created before:
-- everybody reads; the technicians submit records through
-- kvx2.submit_record() (schema version 3 on), the engineers decide through
-- kvx2.decide_record() (version 4 on); nobody writes a table. Run again,
-- this script leaves every right as the migrations set them.
ALTER DEFAULT PRIVILEGES FOR ROLE kvx2_admin IN SCHEMA kvx2 GRANT SELECT ON TABLES TO kvx2_technicien, kvx2_ingenieur;
ALTER DEFAULT PRIVILEGES FOR ROLE kvx2_admin IN SCHEMA kvx2 REVOKE INSERT ON TABLES FROM kvx2_technicien;
ALTER DEFAULT PRIVILEGES FOR ROLE kvx2_admin IN SCHEMA kvx2 REVOKE USAGE ON SEQUENCES FROM kvx2_technicien;
DO $$
DECLARE
    version integer := 0;
BEGIN
    IF to_regclass('kvx2.schema_version') IS NOT NULL THEN
        SELECT coalesce(max(v.version), 0) INTO version FROM kvx2.schema_version v;
    END IF;
    IF to_regclass('kvx2.records') IS NOT NULL THEN
        GRANT SELECT ON kvx2.records TO kvx2_technicien, kvx2_ingenieur;
        IF version < 3 THEN
            -- A base the migrations have not brought to version 3 yet: its
            -- programs still insert rows.
            GRANT INSERT ON kvx2.records TO kvx2_technicien;
            GRANT USAGE ON ALL SEQUENCES IN SCHEMA kvx2 TO kvx2_technicien;
        END IF;
    END IF;
    IF to_regclass('kvx2.schema_version') IS NOT NULL THEN
        GRANT SELECT ON kvx2.schema_version TO kvx2_technicien, kvx2_ingenieur;
    END IF;
    IF to_regprocedure('kvx2.submit_record(bytea, text, text)') IS NOT NULL THEN
        REVOKE ALL ON FUNCTION kvx2.submit_record(bytea, text, text) FROM PUBLIC;
        GRANT EXECUTE ON FUNCTION kvx2.submit_record(bytea, text, text) TO kvx2_technicien;
    END IF;
    IF to_regclass('kvx2.approvals') IS NOT NULL THEN
        REVOKE ALL ON kvx2.approvals FROM kvx2_technicien, kvx2_ingenieur;
        GRANT SELECT ON kvx2.approvals TO kvx2_technicien, kvx2_ingenieur;
    END IF;
    IF to_regprocedure('kvx2.decide_record(text, text, text)') IS NOT NULL THEN
        REVOKE ALL ON FUNCTION kvx2.decide_record(text, text, text) FROM PUBLIC;
        GRANT EXECUTE ON FUNCTION kvx2.decide_record(text, text, text) TO kvx2_ingenieur;
    END IF;
END
$$;

-- Roles of the fleet's record base. Run once by a superuser, in the base the
-- program connects to, before the first contact:
--     psql -d kvx2 -f roles.sql
--
--   kvx2_admin       owns the schema; the program's first contact with an
--                    account of this role applies the migrations
--   kvx2_technicien  inserts and reads records, never updates or deletes
--                    them: the base is an audit trail
--   kvx2_ingenieur   reads
--
-- Accounts are members of one of them, for example:
--     CREATE ROLE dupont LOGIN PASSWORD '...' IN ROLE kvx2_technicien;
--     CREATE ROLE bureau LOGIN PASSWORD '...' IN ROLE kvx2_ingenieur;
--     CREATE ROLE kvx2_maj LOGIN PASSWORD '...' IN ROLE kvx2_admin;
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

-- What the migrations create (as kvx2_admin), and what they created before.
ALTER DEFAULT PRIVILEGES FOR ROLE kvx2_admin IN SCHEMA kvx2 GRANT SELECT, INSERT ON TABLES TO kvx2_technicien;
ALTER DEFAULT PRIVILEGES FOR ROLE kvx2_admin IN SCHEMA kvx2 GRANT USAGE ON SEQUENCES TO kvx2_technicien;
ALTER DEFAULT PRIVILEGES FOR ROLE kvx2_admin IN SCHEMA kvx2 GRANT SELECT ON TABLES TO kvx2_ingenieur;
GRANT SELECT, INSERT ON ALL TABLES IN SCHEMA kvx2 TO kvx2_technicien;
GRANT USAGE ON ALL SEQUENCES IN SCHEMA kvx2 TO kvx2_technicien;
GRANT SELECT ON ALL TABLES IN SCHEMA kvx2 TO kvx2_ingenieur;

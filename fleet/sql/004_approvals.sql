-- An engineer reviews a record and approves it or sends it back; he may
-- later take an approval back. The base keeps every decision (append-only):
-- a record's state is its newest decision (the largest id), and any
-- decision may follow any other.

CREATE TABLE kvx2.approvals (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    sha256 text NOT NULL REFERENCES kvx2.records (sha256),
    decision text NOT NULL CHECK (decision IN ('approuve', 'a_reprendre', 'retire')),
    comment text CHECK (length(comment) <= 2000),
    -- Stamped by kvx2.decide_record(), the one way a row is added.
    decided_by text NOT NULL DEFAULT session_user,
    decided_at timestamptz NOT NULL DEFAULT now()
);

-- A record's decisions, newest first: its state and the history's column.
CREATE INDEX approvals_newest ON kvx2.approvals (sha256, id);

-- Nobody changes or removes a decision, whatever his rights on the table.
CREATE FUNCTION kvx2.approvals_kept() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = pg_catalog, kvx2
    AS $$
BEGIN
    RAISE EXCEPTION 'les décisions sont gardées telles quelles : % refusé sur kvx2.approvals', TG_OP
        USING ERRCODE = 'insufficient_privilege';
END
$$;

-- A row is added by kvx2.decide_record() alone. That function marks its own
-- insertion (the transaction's setting kvx2.deciding) and runs as the
-- table's owner; anyone can set the mark, so the insertion must also run as
-- the owner (no technician or engineer, nor the administrator's login
-- without SET ROLE) and from within the function itself, as the call stack
-- tells: the function's own line (its name unqualified, kvx2 being on its
-- search path) right below the insertion. Making that up takes a function
-- of that name, a change of the schema only its owner can make anyway.
CREATE FUNCTION kvx2.approvals_added() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = pg_catalog, kvx2
    AS $$
DECLARE
    stack text;
BEGIN
    GET DIAGNOSTICS stack = PG_CONTEXT;
    IF coalesce(current_setting('kvx2.deciding', true), '') <> 'on'
       OR current_user <> (SELECT c.relowner::regrole::name FROM pg_class c WHERE c.oid = TG_RELID)
       OR stack !~ '(^|\n)PL/pgSQL function (kvx2\.)?decide_record\(text,text,text\) line [0-9]+ at SQL statement($|\n)' THEN
        RAISE EXCEPTION 'une décision s''ajoute par kvx2.decide_record() seulement'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER approvals_kept BEFORE UPDATE OR DELETE OR TRUNCATE ON kvx2.approvals
    FOR EACH STATEMENT EXECUTE FUNCTION kvx2.approvals_kept();
CREATE TRIGGER approvals_added BEFORE INSERT ON kvx2.approvals
    FOR EACH STATEMENT EXECUTE FUNCTION kvx2.approvals_added();

-- An engineer's decision on the record sha256: 'approuve', 'a_reprendre' or
-- 'retire', with an optional comment (2000 characters at most). The server
-- stamps the login and the time; returns the decision's number. Refuses
-- (raises) a record the base does not have, an unknown decision, and an
-- account that is not an engineer.
CREATE FUNCTION kvx2.decide_record(sha256 text, decision text, comment text) RETURNS bigint
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, kvx2
    AS $$
#variable_conflict use_variable
DECLARE
    added bigint;
BEGIN
    -- Inside this function current_user is the owner; the caller is the
    -- session's login.
    IF NOT pg_has_role(session_user, 'kvx2_ingenieur', 'MEMBER') THEN
        RAISE EXCEPTION 'décision refusée : le compte % n''est pas un compte ingénieur', session_user
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF decision IS NULL OR decision NOT IN ('approuve', 'a_reprendre', 'retire') THEN
        RAISE EXCEPTION 'décision refusée : « % » n''est pas une décision (approuve, a_reprendre, retire)',
            coalesce(decision, '') USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF sha256 IS NULL OR NOT EXISTS (SELECT FROM kvx2.records r WHERE r.sha256 = sha256) THEN
        RAISE EXCEPTION 'décision refusée : l''enregistrement % n''est pas sur le serveur', coalesce(sha256, '(aucun)')
            USING ERRCODE = 'no_data_found';
    END IF;
    IF length(comment) > 2000 THEN
        RAISE EXCEPTION 'décision refusée : le commentaire a % caractères, plus que les 2000 acceptés',
            length(comment) USING ERRCODE = 'string_data_right_truncation';
    END IF;
    PERFORM set_config('kvx2.deciding', 'on', true);
    INSERT INTO kvx2.approvals (sha256, decision, comment, decided_by, decided_at)
    VALUES (sha256, decision, nullif(comment, ''), session_user, now())
    RETURNING id INTO added;
    PERFORM set_config('kvx2.deciding', '', true);
    RETURN added;
END
$$;

-- Everybody reads the decisions; the engineers add them through the
-- function; nobody writes the table.
REVOKE ALL ON FUNCTION kvx2.decide_record(text, text, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION kvx2.approvals_kept() FROM PUBLIC;
REVOKE ALL ON FUNCTION kvx2.approvals_added() FROM PUBLIC;
DO $$
BEGIN
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_technicien') THEN
        REVOKE ALL ON kvx2.approvals FROM kvx2_technicien;
        GRANT SELECT ON kvx2.approvals TO kvx2_technicien;
    END IF;
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_ingenieur') THEN
        REVOKE ALL ON kvx2.approvals FROM kvx2_ingenieur;
        GRANT SELECT ON kvx2.approvals TO kvx2_ingenieur;
        GRANT EXECUTE ON FUNCTION kvx2.decide_record(text, text, text) TO kvx2_ingenieur;
    END IF;
END
$$;

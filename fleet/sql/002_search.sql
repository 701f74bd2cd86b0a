-- The history's search, a case-folded substring of what it lists, through
-- trigrams. pg_trgm is trusted: the schema's owner may create it, or the
-- administrator already did (roles.sql).
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX records_search ON kvx2.records USING gin (search_text gin_trgm_ops);

/*
 * Holds the SQL script that lets statements written for Jet base files run on PostgreSQL. The
 * script builds the schema velarin with a case-ignoring collation and a French collation, the
 * domains jour and ouinon, and SQL functions for Jet's Like, & concatenation, and its text, number
 * and date functions, where dates are day counts from 30 December 1899. install runs the script
 * and stamps the schema's comment with a 16-digit hash of it. bringUpToDate compares that stamp
 * with the hash of the script built into the program and, when they differ, runs install inside a
 * short transaction guarded by a lock. isProgramFunction reads function names out of the same
 * script text, and installed looks for its jet_like function.
 */
#include "core/storage/pg/PgFunctions.h"

#include "core/storage/DbError.h"
#include "core/storage/pg/PgConnection.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>

namespace velarin {

namespace {

// Dates are day counts from 30 December 1899, as in base files.
const char* const kScript = R"SQL(
CREATE SCHEMA IF NOT EXISTS velarin;
DO $$ BEGIN
  CREATE COLLATION velarin.sans_casse (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
  CREATE DOMAIN velarin.jour AS double precision;
  CREATE DOMAIN velarin.ouinon AS smallint;
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;

-- The French order of the lists people read (COLLATE FRANCAIS, as on base files):
-- accented letters next to their base letter, case ignored but for a capital first.
DO $$ BEGIN
  CREATE COLLATION velarin.francais (provider = icu, locale = 'fr-u-kf-upper');
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;

CREATE OR REPLACE FUNCTION velarin.jet_fold(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT lower(t COLLATE "und-x-icu") COLLATE "C" $$;

CREATE OR REPLACE FUNCTION velarin.jet_regex(p text) RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  r text := '^'; i int := 1; n int := char_length(p); c text; j int; cls text;
BEGIN
  WHILE i <= n LOOP
    c := substr(p, i, 1);
    IF c = '*' THEN r := r || '.*';
    ELSIF c = '?' THEN r := r || '.';
    ELSIF c = '#' THEN r := r || '[0-9]';
    ELSIF c = '[' THEN
      j := strpos(substr(p, i + 2), ']');
      IF j = 0 THEN RAISE EXCEPTION 'motif Like incorrect : %', p USING ERRCODE = '42601'; END IF;
      cls := substr(p, i + 1, j);
      IF cls IN ('*', '?', '#', '[') THEN r := r || '\' || cls;
      ELSIF left(cls, 1) = '!' THEN r := r || '[^' || replace(substr(cls, 2), '\', '\\') || ']';
      ELSE r := r || '[' || replace(cls, '\', '\\') || ']';
      END IF;
      i := i + j + 1;
    ELSIF c ~ '[.^$|()\\+{}\]]' THEN r := r || '\' || c;
    ELSE r := r || c;
    END IF;
    i := i + 1;
  END LOOP;
  RETURN r || '$';
END $$;

CREATE OR REPLACE FUNCTION velarin.jet_like(t text, p text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT velarin.jet_fold(t) COLLATE "C" ~ velarin.jet_regex(velarin.jet_fold(p) COLLATE "C") $$;
CREATE OR REPLACE FUNCTION velarin.jet_not_like(t text, p text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT NOT velarin.jet_like(t, p) $$;
DO $$ BEGIN
  CREATE OPERATOR velarin.~~ (LEFTARG = text, RIGHTARG = text, FUNCTION = velarin.jet_like);
  CREATE OPERATOR velarin.!~~ (LEFTARG = text, RIGHTARG = text, FUNCTION = velarin.jet_not_like);
EXCEPTION WHEN duplicate_function THEN NULL;
END $$;

CREATE OR REPLACE FUNCTION velarin.jet_concat(a double precision, b double precision) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a::text || b::text $$;
-- a & b: Null counts as an empty text, but Null & Null is Null.
CREATE OR REPLACE FUNCTION velarin.jet_concat(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CASE WHEN a IS NULL AND b IS NULL THEN NULL ELSE pg_catalog.concat(a, b) END $$;
DO $$ BEGIN
  CREATE OPERATOR velarin.|| (LEFTARG = double precision, RIGHTARG = double precision, FUNCTION = velarin.jet_concat);
EXCEPTION WHEN duplicate_function THEN NULL;
END $$;

CREATE OR REPLACE FUNCTION velarin.ucase(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT upper(t COLLATE "und-x-icu") $$;
CREATE OR REPLACE FUNCTION velarin.lcase(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT lower(t COLLATE "und-x-icu") $$;
CREATE OR REPLACE FUNCTION velarin.len(t text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT char_length(t) $$;
CREATE OR REPLACE FUNCTION velarin.jet_left(t text, n bigint) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT left(t, n::int) $$;
CREATE OR REPLACE FUNCTION velarin.jet_right(t text, n bigint) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT right(t, n::int) $$;
CREATE OR REPLACE FUNCTION velarin.mid(t text, s bigint) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT substr(t, s::int) $$;
CREATE OR REPLACE FUNCTION velarin.mid(t text, s bigint, n bigint) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT substr(t, s::int, n::int) $$;
CREATE OR REPLACE FUNCTION velarin.instr(s bigint, t text, f text) RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CASE WHEN p = 0 THEN 0 ELSE p + s - 1 END
         FROM strpos(velarin.jet_fold(substr(t, s::int)) COLLATE "C", velarin.jet_fold(f) COLLATE "C") AS p $$;
CREATE OR REPLACE FUNCTION velarin.instr(t text, f text) RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT velarin.instr(1, t, f) $$;
CREATE OR REPLACE FUNCTION velarin.iif(c boolean, a anycompatible, b anycompatible) RETURNS anycompatible
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN c THEN a ELSE b END $$;
CREATE OR REPLACE FUNCTION velarin.nz(v anycompatible, d anycompatible) RETURNS anycompatible
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(v, d) $$;
CREATE OR REPLACE FUNCTION velarin.nz(v text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT coalesce(v, '') $$;
CREATE OR REPLACE FUNCTION velarin.nz(v double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT coalesce(v::text, '') $$;

CREATE OR REPLACE FUNCTION velarin.jet_int(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE
  PARALLEL SAFE AS $$ SELECT floor(v) $$;
CREATE OR REPLACE FUNCTION velarin.fix(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE
  PARALLEL SAFE AS $$ SELECT trunc(v) $$;
CREATE OR REPLACE FUNCTION velarin.val(t text) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT coalesce(substring(replace(t, ' ', '') COLLATE "C"
                                  FROM '^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?')::double precision, 0) $$;
CREATE OR REPLACE FUNCTION velarin.ccur(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE
  PARALLEL SAFE AS $$ SELECT round(v::numeric, 4)::double precision $$;

-- Before 1900 the time of day still counts forward from the date part: -1.25 is
-- 29 December 1899 at 06:00.
CREATE OR REPLACE FUNCTION velarin.jet_time(d double precision) RETURNS timestamp LANGUAGE sql IMMUTABLE
  PARALLEL SAFE AS $$ SELECT timestamp '1899-12-30' + trunc(d) * interval '1 day' + abs(d - trunc(d)) * interval '1 day' $$;
CREATE OR REPLACE FUNCTION velarin.jet_days(t timestamp) RETURNS double precision LANGUAGE sql IMMUTABLE
  PARALLEL SAFE AS $$ SELECT extract(epoch FROM t - timestamp '1899-12-30')::double precision / 86400 $$;
CREATE OR REPLACE FUNCTION velarin.now() RETURNS double precision LANGUAGE sql STABLE
  AS $$ SELECT velarin.jet_days(localtimestamp) $$;
CREATE OR REPLACE FUNCTION velarin.date() RETURNS double precision LANGUAGE sql STABLE
  AS $$ SELECT floor(velarin.jet_days(localtimestamp)) $$;
CREATE OR REPLACE FUNCTION velarin.year(d double precision) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT extract(year FROM velarin.jet_time(d))::integer $$;
CREATE OR REPLACE FUNCTION velarin.month(d double precision) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT extract(month FROM velarin.jet_time(d))::integer $$;
CREATE OR REPLACE FUNCTION velarin.day(d double precision) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT extract(day FROM velarin.jet_time(d))::integer $$;

-- A date as it reads when taken as a text: "13/03/1996", with " 06:00:00" after it
-- when it has a time of day (to the nearest second); null outside the years 100 to 9999.
-- Single expressions (STABLE like to_char), so that the planner inlines them in a search.
CREATE OR REPLACE FUNCTION velarin.jet_seconds_text(n double precision) RETURNS text LANGUAGE sql STABLE
  PARALLEL SAFE AS $$
  SELECT to_char(timestamp '1899-12-30' + make_interval(days => trunc(n / 86400)::int,
                                                        secs => abs(n - trunc(n / 86400) * 86400)),
                 CASE WHEN n - trunc(n / 86400) * 86400 = 0 THEN 'DD/MM/YYYY' ELSE 'DD/MM/YYYY HH24:MI:SS' END) $$;
CREATE OR REPLACE FUNCTION velarin.datetext(d double precision) RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN d >= -657434 AND d < 2958466 THEN velarin.jet_seconds_text(sign(d) * floor(abs(d) * 86400 + 0.5)) END $$;

-- A date written the French way, day first ("12/03/96 10:30"), or "1996-03-12".
CREATE OR REPLACE FUNCTION velarin.cvdate(t text) RETURNS double precision LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE m text[]; y int;
BEGIN
  m := regexp_match(t COLLATE "C", '^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$');
  IF m IS NOT NULL THEN
    RETURN velarin.jet_days(make_timestamp(m[1]::int, m[2]::int, m[3]::int, coalesce(m[4], '0')::int,
                                           coalesce(m[5], '0')::int, coalesce(m[6], '0')::double precision));
  END IF;
  m := regexp_match(t COLLATE "C", '^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{2,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$');
  IF m IS NULL THEN
    RAISE EXCEPTION 'date incorrecte : %', t USING ERRCODE = '22P02';
  END IF;
  y := m[3]::int;
  IF char_length(m[3]) <= 2 THEN y := CASE WHEN y < 30 THEN 2000 + y ELSE 1900 + y END; END IF;
  RETURN velarin.jet_days(make_timestamp(y, m[2]::int, m[1]::int, coalesce(m[4], '0')::int,
                                         coalesce(m[5], '0')::int, coalesce(m[6], '0')::double precision));
END $$;
CREATE OR REPLACE FUNCTION velarin.cvdate(d double precision) RETURNS double precision LANGUAGE sql IMMUTABLE
  AS $$ SELECT d $$;
CREATE OR REPLACE FUNCTION velarin.cdate(t text) RETURNS double precision LANGUAGE sql IMMUTABLE
  AS $$ SELECT velarin.cvdate(t) $$;
CREATE OR REPLACE FUNCTION velarin.cdate(d double precision) RETURNS double precision LANGUAGE sql IMMUTABLE
  AS $$ SELECT d $$;

-- Format of a date with Jet's letters: yyyy yy mm dd hh nn ss; other text is kept.
-- The named formats of Format, French names of days and months whatever the server's language.
CREATE OR REPLACE FUNCTION velarin.jet_named_format(d double precision, f text) RETURNS text LANGUAGE plpgsql
  IMMUTABLE AS $$
DECLARE t timestamp := velarin.jet_time(round(d * 86400) / 86400); k text := lower(trim(f));
  days text[] := ARRAY['dimanche','lundi','mardi','mercredi','jeudi','vendredi','samedi'];
  months text[] := ARRAY['janvier','février','mars','avril','mai','juin','juillet','août','septembre','octobre',
                         'novembre','décembre'];
  short text[] := ARRAY['janv.','févr.','mars','avr.','mai','juin','juil.','août','sept.','oct.','nov.','déc.'];
  grouped text := replace(replace(replace(to_char(d, 'FM999,999,999,999,990.00'), ',', '|'), '.', ','), '|', U&'\202F');
BEGIN
  RETURN CASE
    WHEN k = 'general date' THEN CASE WHEN abs(d) < 1 AND d <> 0 THEN to_char(t, 'HH24:MI:SS') ELSE velarin.datetext(d) END
    WHEN k IN ('long date', 'dddddd') THEN days[extract(dow FROM t)::int + 1] || ' ' || extract(day FROM t)::int || ' '
                                          || months[extract(month FROM t)::int] || ' ' || to_char(t, 'YYYY')
    WHEN k = 'medium date' THEN to_char(t, 'DD') || '-' || short[extract(month FROM t)::int] || '-' || to_char(t, 'YY')
    WHEN k IN ('short date', 'ddddd') THEN to_char(t, 'DD/MM/YYYY')
    WHEN k IN ('long time', 'ttttt') THEN to_char(t, 'HH24:MI:SS')
    WHEN k = 'short time' THEN to_char(t, 'HH24:MI')
    WHEN k = 'general number' THEN d::text
    WHEN k = 'fixed' THEN replace(to_char(d, 'FM999999999999990.00'), '.', ',')
    WHEN k = 'standard' THEN grouped
    WHEN k = 'currency' THEN grouped || ' €'
    WHEN k = 'percent' THEN replace(to_char(d * 100, 'FM999999999999990.00'), '.', ',') || '%'
    WHEN k = 'yes/no' THEN CASE WHEN d <> 0 THEN 'Oui' ELSE 'Non' END
    WHEN k = 'true/false' THEN CASE WHEN d <> 0 THEN 'Vrai' ELSE 'Faux' END
    WHEN k = 'on/off' THEN CASE WHEN d <> 0 THEN 'Actif' ELSE 'Inactif' END
  END;
END $$;

CREATE OR REPLACE FUNCTION velarin.format(d double precision, f text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE out text := ''; i int := 1; n int := char_length(f); c text; k int; run text; pic text;
BEGIN
  IF d IS NULL THEN RETURN ''; END IF;
  out := velarin.jet_named_format(d, f);
  IF out IS NOT NULL THEN RETURN out; END IF;
  out := '';
  IF f COLLATE "C" !~* '[dmyhns]' THEN RETURN to_char(d, 'FM' || f); END IF;
  WHILE i <= n LOOP
    c := lower(substr(f, i, 1)); k := i;
    WHILE k < n AND lower(substr(f, k + 1, 1)) = c LOOP k := k + 1; END LOOP;
    run := substr(f, i, k - i + 1);
    pic := CASE
      WHEN c = 'y' AND k - i + 1 >= 4 THEN 'YYYY' WHEN c = 'y' THEN 'YY'
      WHEN c = 'm' AND k - i + 1 = 1 THEN 'FMMM' WHEN c = 'm' THEN 'MM'
      WHEN c = 'd' AND k - i + 1 = 1 THEN 'FMDD' WHEN c = 'd' THEN 'DD'
      WHEN c = 'h' THEN 'HH24' WHEN c = 'n' THEN 'MI' WHEN c = 's' THEN 'SS' END;
    out := out || CASE WHEN pic IS NULL THEN run ELSE to_char(velarin.jet_time(d), pic) END;
    i := k + 1;
  END LOOP;
  RETURN out;
END $$;
CREATE OR REPLACE FUNCTION velarin.format(d double precision) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT d::text $$;
CREATE OR REPLACE FUNCTION velarin.format(t text, f text) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT velarin.format(velarin.cvdate(t), f) $$;

-- Jet's operators \ and Round (halves to the even neighbour, as round of a double does) and its conversions.
CREATE OR REPLACE FUNCTION velarin.jet_intdiv(a double precision, b double precision) RETURNS bigint LANGUAGE sql
  IMMUTABLE PARALLEL SAFE AS $$ SELECT trunc(round(a) / round(b))::bigint $$;
CREATE OR REPLACE FUNCTION velarin.jet_add(a double precision, b double precision) RETURNS double precision
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION velarin.jet_add(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT a || b $$;
CREATE OR REPLACE FUNCTION velarin.jet_round(v double precision, n double precision DEFAULT 0) RETURNS double precision
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT round(round((v * 10 ^ trunc(n))::numeric, 9)::double precision) / 10 ^ trunc(n) $$;
CREATE OR REPLACE FUNCTION velarin.str(v double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CASE WHEN v >= 0 THEN ' ' ELSE '' END || v::text $$;
CREATE OR REPLACE FUNCTION velarin.cstr(v double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT v::text $$;
CREATE OR REPLACE FUNCTION velarin.cstr(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT t $$;
CREATE OR REPLACE FUNCTION velarin.cint(v double precision) RETURNS smallint LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT round(v)::smallint $$;
CREATE OR REPLACE FUNCTION velarin.clng(v double precision) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT round(v)::integer $$;
CREATE OR REPLACE FUNCTION velarin.cdbl(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE
  PARALLEL SAFE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION velarin.cdbl(t text) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT velarin.val(replace(t, ',', '.')) $$;
CREATE OR REPLACE FUNCTION velarin.jet_isnull(v anyelement) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CASE WHEN v IS NULL THEN -1 ELSE 0 END $$;
CREATE OR REPLACE FUNCTION velarin.jet_asc(t text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT ascii(t) $$;

-- Jet's date functions; weeks begin on Sunday, and day 1 (31 December 1899) is one.
CREATE OR REPLACE FUNCTION velarin.jet_second_time(d double precision) RETURNS timestamp LANGUAGE sql IMMUTABLE
  PARALLEL SAFE AS $$ SELECT velarin.jet_time(round(d * 86400) / 86400) $$;
CREATE OR REPLACE FUNCTION velarin.weekday(d double precision) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT extract(dow FROM velarin.jet_time(floor(d)))::integer + 1 $$;
CREATE OR REPLACE FUNCTION velarin.jet_hour(d double precision) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT extract(hour FROM velarin.jet_second_time(d))::integer $$;
CREATE OR REPLACE FUNCTION velarin.jet_minute(d double precision) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT extract(minute FROM velarin.jet_second_time(d))::integer $$;
CREATE OR REPLACE FUNCTION velarin.datevalue(t text) RETURNS double precision LANGUAGE sql IMMUTABLE
  AS $$ SELECT floor(velarin.cvdate(t)) $$;
CREATE OR REPLACE FUNCTION velarin.datevalue(d double precision) RETURNS double precision LANGUAGE sql IMMUTABLE
  PARALLEL SAFE AS $$ SELECT floor(d) $$;
CREATE OR REPLACE FUNCTION velarin.dateserial(y double precision, m double precision, d double precision)
  RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT velarin.jet_days(make_date(CASE WHEN y >= 0 AND y < 30 THEN 2000 + y WHEN y >= 30 AND y < 100 THEN 1900 + y
                                         ELSE y END::int, 1, 1)
                          + make_interval(months => trunc(m)::int - 1, days => trunc(d)::int - 1)) $$;
CREATE OR REPLACE FUNCTION velarin.jet_week(d double precision) RETURNS double precision LANGUAGE sql IMMUTABLE
  PARALLEL SAFE AS $$ SELECT floor((floor(d) - 1) / 7) $$;
CREATE OR REPLACE FUNCTION velarin.jet_months(d double precision) RETURNS integer LANGUAGE sql IMMUTABLE
  PARALLEL SAFE AS $$ SELECT (extract(year FROM velarin.jet_time(floor(d))) * 12
                              + extract(month FROM velarin.jet_time(floor(d))) - 1)::integer $$;
CREATE OR REPLACE FUNCTION velarin.dateadd(i text, n double precision, d double precision) RETURNS double precision
  LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE w int := trunc(n)::int; day timestamp := velarin.jet_time(floor(d)); frac double precision := d - floor(d);
BEGIN
  RETURN CASE lower(i)
    WHEN 'yyyy' THEN velarin.jet_days(day + make_interval(years => w)) + frac
    WHEN 'q' THEN velarin.jet_days(day + make_interval(months => 3 * w)) + frac
    WHEN 'm' THEN velarin.jet_days(day + make_interval(months => w)) + frac
    WHEN 'y' THEN d + w WHEN 'd' THEN d + w WHEN 'w' THEN d + w
    WHEN 'ww' THEN d + 7 * w
    WHEN 'h' THEN (round(d * 86400) + 3600 * w) / 86400
    WHEN 'n' THEN (round(d * 86400) + 60 * w) / 86400
    WHEN 's' THEN (round(d * 86400) + w) / 86400
    ELSE velarin.jet_bad_interval(i) END;
END $$;
CREATE OR REPLACE FUNCTION velarin.jet_bad_interval(i text) RETURNS double precision LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN RAISE EXCEPTION 'intervalle de date incorrect : %', i USING ERRCODE = '22023'; END $$;
CREATE OR REPLACE FUNCTION velarin.datepart(i text, d double precision) RETURNS double precision LANGUAGE plpgsql
  IMMUTABLE AS $$
DECLARE t timestamp := velarin.jet_second_time(d);
BEGIN
  RETURN CASE lower(i)
    WHEN 'yyyy' THEN extract(year FROM t) WHEN 'q' THEN extract(quarter FROM t)
    WHEN 'm' THEN extract(month FROM t) WHEN 'y' THEN extract(doy FROM t) WHEN 'd' THEN extract(day FROM t)
    WHEN 'w' THEN velarin.weekday(d)
    WHEN 'ww' THEN velarin.jet_week(d) - velarin.jet_week(velarin.jet_days(date_trunc('year', t))) + 1
    WHEN 'h' THEN extract(hour FROM t) WHEN 'n' THEN extract(minute FROM t) WHEN 's' THEN floor(extract(second FROM t))
    ELSE velarin.jet_bad_interval(i) END;
END $$;
CREATE OR REPLACE FUNCTION velarin.datediff(i text, a double precision, b double precision) RETURNS double precision
  LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RETURN CASE lower(i)
    WHEN 'yyyy' THEN floor(velarin.jet_months(b) / 12) - floor(velarin.jet_months(a) / 12)
    WHEN 'q' THEN floor(velarin.jet_months(b) / 3) - floor(velarin.jet_months(a) / 3)
    WHEN 'm' THEN velarin.jet_months(b) - velarin.jet_months(a)
    WHEN 'y' THEN floor(b) - floor(a) WHEN 'd' THEN floor(b) - floor(a)
    WHEN 'w' THEN trunc((floor(b) - floor(a)) / 7)
    WHEN 'ww' THEN velarin.jet_week(b) - velarin.jet_week(a)
    WHEN 'h' THEN floor(round(b * 86400) / 3600) - floor(round(a * 86400) / 3600)
    WHEN 'n' THEN floor(round(b * 86400) / 60) - floor(round(a * 86400) / 60)
    WHEN 's' THEN round(b * 86400) - round(a * 86400)
    ELSE velarin.jet_bad_interval(i) END;
END $$;

-- The date functions take a date written as a text too ("14/06/2001"), as Jet
-- reads it; a value given as a parameter comes as a text, a day count or a date.
CREATE OR REPLACE FUNCTION velarin.jet_day_count(t text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN t COLLATE "C" ~ '^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$' THEN t::double precision
              ELSE velarin.cvdate(t) END $$;
DO $$ DECLARE f text;
BEGIN
  FOREACH f IN ARRAY ARRAY['year', 'month', 'day', 'weekday', 'jet_hour', 'jet_minute'] LOOP
    EXECUTE pg_catalog.format('CREATE OR REPLACE FUNCTION velarin.%1$I(t text) RETURNS integer LANGUAGE sql IMMUTABLE '
                   'AS $f$ SELECT velarin.%1$I(velarin.jet_day_count(t)) $f$', f);
  END LOOP;
END $$;
CREATE OR REPLACE FUNCTION velarin.datepart(i text, t text) RETURNS double precision LANGUAGE sql IMMUTABLE
  AS $$ SELECT velarin.datepart(i, velarin.jet_day_count(t)) $$;
CREATE OR REPLACE FUNCTION velarin.dateadd(i text, n double precision, t text) RETURNS double precision
  LANGUAGE sql IMMUTABLE AS $$ SELECT velarin.dateadd(i, n, velarin.jet_day_count(t)) $$;
CREATE OR REPLACE FUNCTION velarin.datediff(i text, a text, b text) RETURNS double precision LANGUAGE sql IMMUTABLE
  AS $$ SELECT velarin.datediff(i, velarin.jet_day_count(a), velarin.jet_day_count(b)) $$;
CREATE OR REPLACE FUNCTION velarin.datediff(i text, a text, b double precision) RETURNS double precision
  LANGUAGE sql IMMUTABLE AS $$ SELECT velarin.datediff(i, velarin.jet_day_count(a), b) $$;
CREATE OR REPLACE FUNCTION velarin.datediff(i text, a double precision, b text) RETURNS double precision
  LANGUAGE sql IMMUTABLE AS $$ SELECT velarin.datediff(i, a, velarin.jet_day_count(b)) $$;
)SQL";

} // namespace

// The same name is written literally inside kScript and in the catalogue queries below, so
// renaming the schema means changing every one of those texts together.
const QString PgFunctions::kSchema = QStringLiteral("velarin");

namespace {

// The script's fingerprint, kept as the schema's comment, tells a base set up
// by an earlier version of the program, which lacks functions of this one.
QString fingerprint()
{
    // Hashes the script's bytes up to its terminating NUL and keeps the first 16 hex digits, which
    // is 64 bits of the SHA-1. Any change to the script text, even to an SQL comment or to
    // spacing, gives a new value. The next bringUpToDate then runs the whole script again.
    return QString::fromLatin1(QCryptographicHash::hash(kScript, QCryptographicHash::Sha1).toHex().left(16));
}

// Reads back the stamp that install wrote. A schema with no comment gives empty text, which never
// equals a fingerprint because a fingerprint always has 16 digits.
QString installedFingerprint(PgConnection& c)
{
    // On a database without the schema, the cast to regnamespace fails on the server itself
    // instead of returning empty text.
    return c.queryText(QStringLiteral("SELECT coalesce(obj_description('velarin'::regnamespace, 'pg_namespace'), '')"));
}

} // namespace

// Runs in three steps on whatever transaction state the connection is in. bringUpToDate wraps the
// steps in its own transaction, so a failure there leaves the old functions and the old stamp
// together.
void PgFunctions::install(PgConnection& c)
{
    // Keeps notices such as "already exists, skipping" from the script's IF NOT EXISTS clauses off
    // the client. The setting is not LOCAL, so it stays for the rest of the session unless an
    // enclosing transaction rolls back.
    c.exec(QStringLiteral("SET client_min_messages = warning"));
    // The whole script goes as one multi-statement text. It can run again on an installed base:
    // functions use CREATE OR REPLACE, and collations, domains and operators sit in DO blocks that
    // ignore duplicate_object or duplicate_function. Like turns its pattern into an anchored regex
    // on case-folded text. For example, the pattern 'A#*' folds to 'a#*', becomes '^a[0-9].*$',
    // and matches 'a1BC'. In cvdate a two-digit year below 30 is taken as 20xx, so '12/03/96' is
    // 12 March 1996.
    c.exec(QString::fromUtf8(kScript));
    // The stamp comes only after the script succeeded. If exec throws partway, the old stamp stays
    // and the next bringUpToDate tries again.
    c.exec(QStringLiteral("COMMENT ON SCHEMA velarin IS '%1'").arg(fingerprint())); // hexadecimal digits only
}

// Uses a check, then a lock, then a second check. The first comparison takes no transaction, so an
// up-to-date base opens without waiting on anyone. Only a mismatch leads to the locked transaction
// and the install.
void PgFunctions::bringUpToDate(PgConnection& c)
{
    // Equal stamps end here. This is the usual path once any program has installed the current
    // script.
    if (installedFingerprint(c) == fingerprint())
        return;
    // Any DbError inside, whether from the two-second lock timeout, a refused permission or a
    // failing script statement, reaches the ROLLBACK below. That undoes every function created so
    // far, since PostgreSQL's DDL is transactional, and it drops the LOCAL timeout and the
    // advisory lock. The error is not passed on.
    try {
        // A session holding the base's tables waits no longer than a moment:
        // the functions are then brought up to date at another opening.
        c.exec(QStringLiteral("BEGIN; SET LOCAL lock_timeout = '2s'"));
        // Programs of the new version opening together bring the functions up in turn.
        c.exec(QStringLiteral("SELECT pg_advisory_xact_lock(1, 2)"));
        // Checks again after the advisory lock. A program that waited behind another one gets a
        // fresh snapshot for this statement under the default read-committed isolation, so it sees
        // the stamp the first program committed. It then skips the install rather than replacing
        // the same functions again.
        if (installedFingerprint(c) != fingerprint())
            install(c);
        // Commit makes the new functions and the new stamp visible at once, and it releases the
        // transaction-scoped advisory lock (1, 2) for the next waiting program.
        c.exec(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        // A person who may not change the base's functions works with those there.
        c.exec(QStringLiteral("ROLLBACK"));
    }
}

// Compares names without regard to case. A name counts when it is one of the functions the script
// creates, or when it begins with "velarin_", which covers the index's velarin_plie and
// velarin_mot. Operators such as ~~ are not functions here; only the functions behind them are,
// such as jet_like.
bool PgFunctions::isProgramFunction(const QString& name)
{
    // Built once, on the first call, from the script text itself, so the set follows whatever the
    // script creates. C++ makes this one-time initialisation of a local static happen once even
    // under concurrent first calls.
    static const QSet<QString> names = [] {
        // A set keeps each name once, although overloads like nz, mid, cvdate, format and datediff
        // are created several times.
        QSet<QString> created;
        // Catches only literal "CREATE OR REPLACE FUNCTION velarin.name(" text. The text overloads
        // made in the DO loop through pg_catalog.format have "%1$I" where the name goes, and \w+
        // does not match it. Their names (year, month, day, weekday, jet_hour, jet_minute) are
        // found anyway through their double-precision definitions.
        static const QRegularExpression function(QStringLiteral("CREATE OR REPLACE FUNCTION velarin\\.(\\w+)\\("));
        // Each match yields the captured name. For example, "CREATE OR REPLACE FUNCTION
        // velarin.jet_fold(t text)" adds "jet_fold".
        for (auto found = function.globalMatch(QString::fromUtf8(kScript)); found.hasNext();)
            created.insert(found.next().captured(1));
        return created;
    }();
    // Lowering only the asked name is enough because every function name written in the script is
    // lower case. For example, "Jet_Like" becomes "jet_like" and is found.
    const QString lower = name.toLower();
    // For example, "VELARIN_MOT" lowers to "velarin_mot" and counts through the prefix, even
    // though this script does not create it.
    return names.contains(lower) || lower.startsWith(QLatin1String("velarin_"));
}

// Tests for one function, not for the fingerprint, so a base stamped from a different script still
// counts as installed; bringUpToDate deals with that case. Unlike installedFingerprint, this does
// not fail when the schema is missing: the join finds no row and the count is 0.
bool PgFunctions::installed(PgConnection& c)
{
    // The count is a number of overloads, and only whether it is above zero matters.
    return c.queryInt(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                     "WHERE n.nspname = 'velarin' AND p.proname = 'jet_like'"))
           > 0;
}

} // namespace velarin

#include "core/storage/pg/PgPlainTextIndex.h"

#include "core/search/WordSearchText.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/DbError.h"
#include "core/storage/TransactionGuard.h"
#include "core/storage/pg/PgConnection.h"
#include "core/storage/pg/PgDatabase.h"

#include <QCryptographicHash>

namespace velarin {

namespace {

constexpr int kLot = 2000;
// The folding of the index's texts: an index folded by another version is
// written anew at the next opening that may write.
constexpr int kVersion = 2;
// The lock held while the index is set up has the two-part key (1, 1), apart
// from the row locks (one-part keys) and from the hold on the base (1, 0).
constexpr int kSetupKey = 1;

// The names are written in lower case where the program's statements may
// name them without quotes; Cluq, Titre and Texte keep the spelling of the
// idea table's fields, which statements always quote.
const char* const kTables = R"SQL(
CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA velarin;
CREATE TABLE IF NOT EXISTS velarin.systextebrut (num bigserial PRIMARY KEY,
  "Cluq" text COLLATE velarin.sans_casse UNIQUE, "Titre" text, "Texte" text, titreplie text, texteplie text);
CREATE INDEX IF NOT EXISTS systextebrut_titre ON velarin.systextebrut USING gin (titreplie velarin.gin_trgm_ops);
CREATE INDEX IF NOT EXISTS systextebrut_texte ON velarin.systextebrut USING gin (texteplie velarin.gin_trgm_ops);
CREATE TABLE IF NOT EXISTS velarin.systexteafaire ("Cluq" text COLLATE velarin.sans_casse PRIMARY KEY);
CREATE TABLE IF NOT EXISTS velarin.systexteversion (version integer);

CREATE OR REPLACE FUNCTION velarin.systexte_afaire() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    INSERT INTO velarin.systexteafaire ("Cluq") VALUES (OLD."Cluq") ON CONFLICT DO NOTHING;
  END IF;
  IF TG_OP <> 'DELETE' THEN
    INSERT INTO velarin.systexteafaire ("Cluq") VALUES (NEW."Cluq") ON CONFLICT DO NOTHING;
  END IF;
  RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER systexte_afaire AFTER INSERT OR DELETE OR UPDATE OF "Cluq", "Titre", "Texte"
  ON velarin."Idée" FOR EACH ROW EXECUTE FUNCTION velarin.systexte_afaire();

-- A search without letter case folds letters as the program does for the
-- letters of French and the other Latin languages, ligatures spelled out.
CREATE OR REPLACE FUNCTION velarin.velarin_plie(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT replace(replace(replace(replace(replace(replace(translate(lower(t COLLATE "und-x-icu"),
    'àáâãäåçèéêëìíîïñòóôõöùúûüýÿ’‘' || chr(160) || chr(8239), 'aaaaaaceeeeiiiinooooouuuuyy''''  '),
    'œ', 'oe'), 'æ', 'ae'), 'ß', 'ss'), 'ﬁ', 'fi'), 'ﬂ', 'fl'), 'ﬀ', 'ff') $$;

-- True when the piece p occurs in t, as the program's word search finds it:
-- mot = 1 for a whole word, casse = 1 for exact letters.
CREATE OR REPLACE FUNCTION velarin.velarin_mot(t text, p text, mot integer, casse integer) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE h text; w text; pos integer; done integer := 0; n integer;
BEGIN
  IF t IS NULL OR p IS NULL OR p = '' THEN RETURN false; END IF;
  IF casse = 0 THEN h := velarin.velarin_plie(t); w := velarin.velarin_plie(p); ELSE h := t; w := p; END IF;
  n := char_length(w);
  LOOP
    pos := strpos(substr(h, done + 1), w);
    IF pos = 0 THEN RETURN false; END IF;
    pos := done + pos;
    IF mot = 0 OR (substr(h, pos - 1, 1) COLLATE "und-x-icu" !~ '[[:alnum:]]'
                   AND substr(h, pos + n, 1) COLLATE "und-x-icu" !~ '[[:alnum:]]') THEN
      RETURN true;
    END IF;
    done := pos;
  END LOOP;
END $$;
)SQL";

QString setUpFingerprint()
{
    return QString::fromLatin1(QCryptographicHash::hash(kTables, QCryptographicHash::Sha1).toHex().left(16));
}

// The pattern of ILIKE that holds the piece anywhere, its wildcards escaped.
QString likePattern(const QString& folded)
{
    QString escaped = folded;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// A list of texts as the server reads an array of text given as a parameter:
// every element quoted, its quotes and backslashes escaped.
FieldValue textArray(const QStringList& texts)
{
    QString literal = QStringLiteral("{");
    for (const QString& text : texts) {
        if (literal.size() > 1)
            literal += QLatin1Char(',');
        QString escaped = text;
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        literal += QLatin1Char('"') + escaped + QLatin1Char('"');
    }
    return literal + QLatin1Char('}');
}

} // namespace

QString PgPlainTextIndex::trigramCandidates(const QString& folded, QList<FieldValue>& params)
{
    const QString pattern = likePattern(folded);
    params << pattern << pattern;
    return QStringLiteral("(titreplie ILIKE ? OR texteplie ILIKE ?)");
}

bool PgPlainTextIndex::exists()
{
    return m_db.connection().queryInt(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n "
                                                     "ON n.oid = c.relnamespace WHERE n.nspname = 'velarin' "
                                                     "AND c.relname = 'systexteafaire'"))
           > 0;
}

// The fingerprint of the index's tables, functions and trigger, kept as the
// version table's comment: a base whose index was set up by this version of
// the program is opened without changing its schema, so that an opening never
// waits for a person whose transaction holds the idea table.
bool PgPlainTextIndex::isSetUp()
{
    return m_db.connection().queryText(QStringLiteral(
               "SELECT coalesce(obj_description(to_regclass('velarin.systexteversion'), 'pg_class'), '')"))
           == setUpFingerprint();
}

void PgPlainTextIndex::createTables()
{
    TransactionGuard transaction(m_db);
    // A session holding the idea table makes this wait no longer than a moment.
    m_db.connection().exec(QStringLiteral("SET LOCAL lock_timeout = '2s'"));
    // Programs opening the base together set the index up in turn: replacing
    // a function or trigger that another one is replacing fails.
    m_db.connection().exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1, 1)").arg(kSetupKey));
    if (!isSetUp()) {
        m_db.connection().exec(QString::fromUtf8(kTables));
        m_db.connection().exec(
            QStringLiteral("COMMENT ON TABLE velarin.systexteversion IS '%1'").arg(setUpFingerprint()));
    }
    transaction.commit();
}

void PgPlainTextIndex::attach(StatusIndicator& status)
{
    const bool existed = exists();
    if (!isSetUp()) {
        try {
            createTables();
        } catch (const DbError&) {
            // A person who may not change the schema, or a base kept busy by
            // another session, works with the index there; a later opening
            // brings it up to date.
            if (!existed)
                throw;
        }
    }
    if (!existed || m_db.connection().queryInt(QStringLiteral("SELECT max(version) FROM velarin.systexteversion")) != kVersion)
        rebuild(status);
    else
        refreshPending(&status);
}

void PgPlainTextIndex::rebuild(StatusIndicator& status)
{
    {
        TransactionGuard transaction(m_db);
        m_db.connection().exec(QStringLiteral("DELETE FROM velarin.systextebrut; "
                                "INSERT INTO velarin.systexteafaire (\"Cluq\") SELECT \"Cluq\" FROM velarin.\"Idée\" "
                                "ON CONFLICT DO NOTHING; DELETE FROM velarin.systexteversion; "
                                "INSERT INTO velarin.systexteversion (version) VALUES (%1)").arg(kVersion));
        transaction.commit();
    }
    refreshPending(&status);
}

bool PgPlainTextIndex::isCurrent()
{
    if (!exists())
        return false;
    if (!m_db.readOnly())
        refreshPending(nullptr);
    return true;
}

bool PgPlainTextIndex::refreshLot()
{
    TransactionGuard transaction(m_db);
    // Entries that another program is writing now are left to it.
    const PgResult lot = m_db.run(QStringLiteral(
        "SELECT p.\"Cluq\", i.\"Cluq\" IS NOT NULL, i.\"Titre\", i.\"Texte\" FROM "
        "(SELECT \"Cluq\" FROM velarin.systexteafaire LIMIT %1 FOR UPDATE SKIP LOCKED) p "
        "LEFT JOIN velarin.\"Idée\" i ON i.\"Cluq\" = p.\"Cluq\"").arg(kLot));
    // The whole lot goes in three statements, its columns as arrays.
    QStringList pending, ids, titles, texts, foldedTitles, foldedTexts;
    for (int row = 0; row < lot.rowCount(); ++row) {
        const QString id = lot.value(row, 0).toString();
        pending << id;
        if (lot.value(row, 1).toInt() == 0)
            continue; // the idea is gone: its entry goes
        const QString title = PlainTextIndex::plainText(lot.value(row, 2).toString());
        const QString text = PlainTextIndex::plainText(lot.value(row, 3).toString());
        ids << id;
        titles << title;
        texts << text;
        foldedTitles << foldForSearch(title);
        foldedTexts << foldForSearch(text);
    }
    if (!pending.isEmpty()) {
        const FieldValue lotIds = textArray(pending);
        m_db.run(QStringLiteral("DELETE FROM velarin.systextebrut WHERE \"Cluq\" = ANY ($1::text[])"), {lotIds});
        m_db.run(QStringLiteral("DELETE FROM velarin.systexteafaire WHERE \"Cluq\" = ANY ($1::text[])"), {lotIds});
    }
    if (!ids.isEmpty())
        m_db.run(QStringLiteral("INSERT INTO velarin.systextebrut (\"Cluq\", \"Titre\", \"Texte\", titreplie, texteplie) "
                                "SELECT * FROM unnest($1::text[], $2::text[], $3::text[], $4::text[], $5::text[])"),
                 {textArray(ids), textArray(titles), textArray(texts), textArray(foldedTitles), textArray(foldedTexts)});
    transaction.commit();
    return lot.rowCount() > 0;
}

void PgPlainTextIndex::refreshPending(StatusIndicator* status)
{
    const qint64 total = m_db.connection().queryInt(QStringLiteral("SELECT count(*) FROM velarin.systexteafaire"));
    if (total == 0)
        return;
    if (status)
        status->beginCancellable(QStringLiteral("Mise à jour de l'index des mots"));
    for (qint64 done = 0;; done += kLot) {
        if (status) {
            status->setCancellableText(
                QStringLiteral("Mise à jour de l'index des mots: %1 / %2").arg(qMin(done, total)).arg(total));
            if (status->cancelRequested())
                break;
        }
        if (!refreshLot())
            break;
    }
    if (status)
        status->endCancellable();
}

} // namespace velarin

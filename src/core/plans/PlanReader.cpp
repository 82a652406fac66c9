/*
 * Parses a plan file decoded to text. Its fields are separated by commas or line ends, each either
 * quoted or bare. The file holds the signature, one skipped field, the line count and the current
 * line, then four fields per line: text, identifier, level and expanded flag. FieldScanner records
 * its first failure. A bad or missing signature gives WrongFormat, and any later failure gives
 * Damaged with no lines.
 */
#include "core/plans/PlanReader.h"

#include "core/shell/TextDecoding.h"

#include <optional>

namespace velarin {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

// Reads the fields of the file one after the other; remembers the first failure.
class FieldScanner {
public:
    explicit FieldScanner(const QString& text) : m_text(text) {}

    std::optional<QString> text();
    std::optional<qint16> integer();
    const QString& error() const { return m_error; }

private:
    std::optional<QString> fail(const QString& error);
    QString unquoted();
    // Skips what follows a field up to and including its comma or line end.
    void skipDelimiter();
    bool atEnd() const { return m_pos >= m_text.size(); }

    const QString& m_text;
    qsizetype m_pos = 0;
    int m_lineNumber = 1;
    QString m_error;
};

std::optional<QString> FieldScanner::fail(const QString& error)
{
    m_error = error;
    return std::nullopt;
}

std::optional<QString> FieldScanner::text()
{
    while (!atEnd() && isBlank(m_text[m_pos]))
        ++m_pos;
    if (atEnd())
        return fail(QStringLiteral("Le fichier s'arrête avant la fin du plan (ligne %1).")
                        .arg(m_lineNumber));
    // A bare field runs to the next comma or line end and is trimmed.
    if (m_text[m_pos] != u'"')
        return unquoted();
    const int startLine = m_lineNumber;
    // A quoted field ends at the next quote, with no escape, and may span lines. Its newlines
    // advance the line counter so later messages point at the right line.
    const qsizetype close = m_text.indexOf(u'"', m_pos + 1);
    if (close < 0)
        return fail(QStringLiteral("Un guillemet n'est pas refermé (ligne %1).").arg(startLine));
    QString field = m_text.mid(m_pos + 1, close - m_pos - 1);
    m_lineNumber += static_cast<int>(field.count(u'\n'));
    m_pos = close + 1;
    // Anything between the closing quote and the delimiter is dropped: "ab"xy, gives ab.
    skipDelimiter();
    return field;
}

QString FieldScanner::unquoted()
{
    const qsizetype start = m_pos;
    while (!atEnd() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
        ++m_pos;
    QString field = m_text.mid(start, m_pos - start).trimmed();
    skipDelimiter();
    return field;
}

void FieldScanner::skipDelimiter()
{
    while (!atEnd() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
        ++m_pos;
    if (atEnd())
        return;
    if (m_text[m_pos] == u',') {
        ++m_pos;
        return;
    }
    // CR LF counts as one line end, as do a lone CR or LF.
    if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n')
        ++m_pos;
    ++m_pos;
    ++m_lineNumber;
}

std::optional<qint16> FieldScanner::integer()
{
    const int line = m_lineNumber;
    const std::optional<QString> field = text();
    if (!field)
        return std::nullopt;
    bool ok = false;
    // Values outside the qint16 range, such as "40000", fail like non-numbers.
    const qint16 value = field->toShort(&ok, 10);
    if (!ok) {
        fail(QStringLiteral("Nombre entier attendu à la ligne %1 au lieu de « %2 ».")
                 .arg(line)
                 .arg(field->left(20)));
        return std::nullopt;
    }
    return value;
}

// Reads the records after the signature into result; false on failure.
bool readRecords(FieldScanner& fields, PlanReader::Result& result, QString& error)
{
    // The first record field is read and discarded; only its presence is required.
    if (!fields.text())
        return false;
    const std::optional<qint16> count = fields.integer();
    // Each field is read only when the previous one succeeded, so the scanner's error is always
    // the first failure.
    const std::optional<qint16> current = count ? fields.integer() : std::nullopt;
    if (!current)
        return false;
    // The current line is stored as read, without being checked against the count.
    if (*count < 0) {
        error = QStringLiteral("Nombre de lignes impossible : %1.").arg(*count);
        return false;
    }
    result.currentLine = *current;
    for (int i = 0; i < *count; ++i) {
        PlanLine line;
        const std::optional<QString> text = fields.text();
        const std::optional<QString> cluq = text ? fields.text() : std::nullopt;
        const std::optional<qint16> level = cluq ? fields.integer() : std::nullopt;
        const std::optional<qint16> expanded = level ? fields.integer() : std::nullopt;
        if (!expanded)
            return false;
        line.text = *text;
        // A '~' in the file stands for a double quote, which a quoted field cannot hold.
        line.text.replace(u'~', u'"');
        line.cluq = *cluq;
        line.level = *level;
        // Any nonzero value means expanded.
        line.expanded = *expanded != 0;
        result.lines.append(line);
    }
    return true;
}

} // namespace

PlanReader::Result PlanReader::read(const QByteArray& bytes)
{
    const QString content = decodeTextFile(bytes);
    FieldScanner fields(content);
    Result result;
    const std::optional<QString> signature = fields.text();
    // A file whose first field cannot be read, such as an empty file, is also treated as the wrong
    // format.
    if (!signature || *signature != kSignature) {
        result.status = Status::WrongFormat;
        return result;
    }
    QString error;
    if (!readRecords(fields, result, error)) {
        result.status = Status::Damaged;
        // The message from readRecords, set only for a negative count, takes precedence over the
        // scanner's.
        result.error = error.isEmpty() ? fields.error() : error;
        result.lines.clear();
        return result;
    }
    result.status = Status::Read;
    return result;
}

} // namespace velarin

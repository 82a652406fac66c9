/*
 * Writes and reads the clipboard forms of an idea. build joins name={value} entries with escaped
 * values. read checks the IDEA prefix and identifier and hands the rest of the text to
 * EntryReader. toPrivate and fromPrivate carry the same ClipboardIdea as compact JSON. The
 * escaping in escaped and the unescaping in readValue must stay in step, because read relies on
 * them to find each value's closing brace. fromIdea turns the rich-text title and text into plain
 * text.
 */
#include "core/ideas/IdeaClipboardText.h"

#include "core/ideas/CurrentIdea.h"
#include "core/ideas/IdGenerator.h"
#include "core/richtext/RtfToText.h"
#include "core/shell/ErrorReporter.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velarin {

namespace {

const QString kOpening = QStringLiteral("={");

const QChar kEscape = u'\\';

bool escapable(QChar c) { return c == u'{' || c == u'}' || c == kEscape; }

// Braces in a value go out behind a backslash, and a backslash too where it
// stands before a brace, another backslash or the value's end, so that the
// value reads back whole while a plain backslash stays as it is.
QString escaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A trailing backslash is doubled so that it cannot escape the entry's closing brace.
        const bool last = i + 1 == value.size();
        // For example, the value a\{b} becomes a\\\{b\}, which readValue turns back into a\{b},
        // while C:\dir keeps its single backslash.
        if (c == u'{' || c == u'}' || (c == kEscape && (last || escapable(value.at(i + 1)))))
            out += kEscape;
        out += c;
    }
    return out;
}

QString entry(const QString& name, const QString& value)
{
    return name + kOpening + escaped(value) + QLatin1Char('}');
}

QString className(int k) { return QStringLiteral("C%1").arg(k); }

bool nameCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The entries of a text by name, each read once, its value up to the brace
// that balances its opening; a value is passed over whole, so that an entry's
// name inside a value is only text.  The first entry of a name counts.
class EntryReader {
public:
    EntryReader(const QString& text, qsizetype from, ErrorReporter& errors)
    {
        // Each "={" found starts an entry, and pos then moves past that entry's closing brace, so
        // text inside a value is never searched for entries.
        for (qsizetype pos = from; pos < text.size();) {
            const qsizetype opening = text.indexOf(kOpening, pos);
            if (opening < 0)
                break;
            qsizetype nameStart = opening;
            // The name is the run of letters, digits and underscores just before "={", and it
            // never reaches back before pos.
            while (nameStart > pos && nameCharacter(text.at(nameStart - 1)))
                --nameStart;
            const QString name = text.mid(nameStart, opening - nameStart);
            QString value;
            const qsizetype end = readValue(text, opening + kOpening.size(), value);
            if (end < 0) {
                errors.reportError(IdeaClipboardText::kCorrupt + QStringLiteral(". Délimiteur: ") + name, true);
                // The broken entry is kept with an empty value, and nothing after it is read.
                keep(name, {});
                break;
            }
            keep(name, value);
            pos = end + 1;
        }
    }
    bool has(const QString& name) const { return m_values.contains(name); }
    QString value(const QString& name) const { return m_values.value(name); }

private:
    void keep(const QString& name, const QString& value)
    {
        // A later entry with the same name is ignored.
        if (!m_values.contains(name))
            m_values.insert(name, value);
    }
    // The value from `start`, unescaped; the place of its closing brace, -1
    // when the text ends first.
    static qsizetype readValue(const QString& text, qsizetype start, QString& value)
    {
        int depth = 0;
        for (qsizetype i = start; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // A backslash escapes only a brace or a backslash; before any other character it stays
            // as text.
            if (c == kEscape && i + 1 < text.size() && escapable(text.at(i + 1))) {
                value += text.at(++i);
                continue;
            }
            // Unescaped braces nest: each { raises depth, and the } met at depth 0 closes the
            // value, so the value a{b}c reads whole.
            if (c == u'}' && depth-- == 0)
                return i;
            if (c == u'{')
                ++depth;
            value += c;
        }
        return -1;
    }

    QHash<QString, QString> m_values;
};

} // namespace

ClipboardIdea IdeaClipboardText::fromIdea(const CurrentIdea& idea)
{
    // A provisional identifier loses its leading P, and classification values are trimmed.
    ClipboardIdea out{IdGenerator::isProvisional(idea.id) ? idea.id.mid(1) : idea.id, RtfToText(idea.title),
                      RtfToText(idea.text), idea.keyList, {}};
    for (const KeyLine& line : idea.keyLines)
        out.classes << line.value.trimmed();
    return out;
}

QString IdeaClipboardText::build(const CurrentIdea& idea, const QString& identifier)
{
    ClipboardIdea out = fromIdea(idea);
    out.id = identifier;
    return build(out);
}

QString IdeaClipboardText::build(const ClipboardIdea& idea)
{
    QString out = entry(QStringLiteral("IDEA"), idea.id) + entry(QStringLiteral("Tit"), idea.title)
        + entry(QStringLiteral("Tex"), idea.text) + entry(QStringLiteral("Any"), idea.keys);
    // Classes are numbered from C0 in key-line order.
    for (int k = 0; k < idea.classes.size(); ++k)
        out += entry(className(k), idea.classes[k]);
    return out;
}

std::optional<ClipboardIdea> IdeaClipboardText::read(const QString& text, ErrorReporter& errors)
{
    if (!text.startsWith(QLatin1String("IDEA="))) {
        errors.reportError(kNotAnIdea, true);
        return std::nullopt;
    }
    // The identifier runs from just after IDEA={ (6 characters) up to the first }, and it must be
    // well-formed hexadecimal.
    const qsizetype close = text.indexOf(QLatin1Char('}'));
    ClipboardIdea idea;
    if (close >= 6 && text.at(5) == u'{')
        idea.id = text.mid(6, close - 6);
    if (close < 6 || text.at(5) != u'{' || !IdGenerator::isWellFormed(idea.id)) {
        errors.reportError(kCorrupt, true);
        return std::nullopt;
    }
    idea.id = idea.id.toUpper();
    // Entries are read from just past the identifier's brace, so IDEA itself is not among them.
    const EntryReader entries(text, close + 1, errors);
    idea.title = entries.value(QStringLiteral("Tit"));
    idea.text = entries.value(QStringLiteral("Tex"));
    idea.keys = entries.value(QStringLiteral("Any"));
    // Classes are read as C0, C1 and so on until the first missing number, so a gap ends the list.
    while (entries.has(className(int(idea.classes.size()))))
        idea.classes << entries.value(className(int(idea.classes.size())));
    return idea;
}

QByteArray IdeaClipboardText::toPrivate(const ClipboardIdea& idea)
{
    const QJsonObject object{{QStringLiteral("id"), idea.id},     {QStringLiteral("title"), idea.title},
                             {QStringLiteral("text"), idea.text}, {QStringLiteral("keys"), idea.keys},
                             {QStringLiteral("classes"), QJsonArray::fromStringList(idea.classes)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ClipboardIdea> IdeaClipboardText::fromPrivate(const QByteArray& data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    // Each scalar field must be a JSON string; a missing field fails too, because its value is
    // undefined rather than a string.
    for (const char* name : {"id", "title", "text", "keys"})
        if (!o.value(QLatin1String(name)).isString())
            return std::nullopt;
    if (!o.value(QLatin1String("classes")).isArray())
        return std::nullopt;
    ClipboardIdea idea{o.value(QLatin1String("id")).toString().toUpper(), o.value(QLatin1String("title")).toString(),
                       o.value(QLatin1String("text")).toString(), o.value(QLatin1String("keys")).toString(), {}};
    for (const QJsonValue& value : o.value(QLatin1String("classes")).toArray()) {
        if (!value.isString())
            return std::nullopt;
        idea.classes << value.toString();
    }
    // The check runs after upper-casing, so lower-case hexadecimal is accepted and kept in upper
    // case.
    if (!IdGenerator::isWellFormed(idea.id))
        return std::nullopt;
    return idea;
}

} // namespace velarin

#include "core/ideas/IdeaClipboardText.h"

#include "core/ideas/CurrentIdea.h"
#include "core/ideas/IdGenerator.h"
#include "core/richtext/RtfToText.h"
#include "core/shell/ErrorReporter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velarin {

namespace {

const QString kOpening = QStringLiteral("={");

QString entry(const QString& name, const QString& value)
{
    return name + kOpening + value + QLatin1Char('}');
}

QString className(int k) { return QStringLiteral("C%1").arg(k); }

// Reads the entries one after the other from a place in the text.
class EntryReader {
public:
    EntryReader(const QString& text, qsizetype from, ErrorReporter& errors)
        : m_text(text), m_pos(from), m_errors(errors)
    {
    }
    // Whether the entry name begins at the reading place.
    bool at(const QString& name) const
    {
        return !m_broken && QStringView(m_text).mid(m_pos).startsWith(name + kOpening);
    }
    // The value of the entry at the reading place; empty when another entry is there.
    QString take(const QString& name)
    {
        if (!at(name))
            return {};
        const qsizetype start = m_pos + name.size() + kOpening.size();
        const qsizetype close = m_text.indexOf(QLatin1Char('}'), start);
        if (close < 0) {
            m_errors.reportError(IdeaClipboardText::kCorrupt + QStringLiteral(". Délimiteur: ") + name, true);
            m_broken = true;
            return {};
        }
        m_pos = close + 1;
        return m_text.mid(start, close - start);
    }

private:
    const QString& m_text;
    qsizetype m_pos;
    ErrorReporter& m_errors;
    bool m_broken = false;
};

} // namespace

ClipboardIdea IdeaClipboardText::fromIdea(const CurrentIdea& idea)
{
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
    const qsizetype close = text.indexOf(QLatin1Char('}'));
    ClipboardIdea idea;
    if (close >= 6 && text.at(5) == u'{')
        idea.id = text.mid(6, close - 6);
    if (close < 6 || text.at(5) != u'{' || !IdGenerator::isWellFormed(idea.id)) {
        errors.reportError(kCorrupt, true);
        return std::nullopt;
    }
    idea.id = idea.id.toUpper();
    EntryReader entries(text, close + 1, errors);
    idea.title = entries.take(QStringLiteral("Tit"));
    idea.text = entries.take(QStringLiteral("Tex"));
    idea.keys = entries.take(QStringLiteral("Any"));
    while (entries.at(className(int(idea.classes.size()))))
        idea.classes << entries.take(className(int(idea.classes.size())));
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
    if (!IdGenerator::isWellFormed(idea.id))
        return std::nullopt;
    return idea;
}

} // namespace velarin

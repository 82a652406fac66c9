#include "core/ideas/IdeaClipboardText.h"

#include "core/ideas/CurrentIdea.h"
#include "core/richtext/RtfToText.h"
#include "core/shell/ErrorReporter.h"

namespace velarin {

namespace {
QString entry(const QString& name, const QString& value)
{
    return name + QStringLiteral("={") + value + QLatin1Char('}');
}
} // namespace

QString IdeaClipboardText::build(const CurrentIdea& idea, const QString& identifier)
{
    QString out = entry(QStringLiteral("IDEA"), identifier) + entry(QStringLiteral("Tit"), RtfToText(idea.title))
        + entry(QStringLiteral("Tex"), RtfToText(idea.text)) + entry(QStringLiteral("Any"), idea.keyList);
    for (int k = 0; k < idea.keyLines.size(); ++k)
        out += entry(QStringLiteral("C%1").arg(k), idea.keyLines[k].value.trimmed());
    return out;
}

QString IdeaClipboardText::clipboardField(const QString& text, const QString& name, ErrorReporter& errors)
{
    const QString opening = name + QStringLiteral("={");
    const qsizetype start = text.indexOf(opening);
    if (start < 0)
        return {};
    const qsizetype valueStart = start + opening.size();
    const qsizetype close = text.indexOf(QLatin1Char('}'), valueStart);
    if (close < 0) {
        errors.reportError(QStringLiteral("Données du presse-papiers corrompues. Délimiteur: ") + name, true);
        return {};
    }
    return text.mid(valueStart, close - valueStart);
}

} // namespace velarin

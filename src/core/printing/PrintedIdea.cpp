/*
 * Turns a current idea into plain text and dates, then places it through the caller's
 * PageComposer, so an idea printed after others continues where the job left off.
 */
#include "core/printing/PrintedIdea.h"

#include "core/ideas/CurrentIdea.h"
#include "core/richtext/RtfToText.h"

namespace velarin {

PrintedIdea printedIdea(const CurrentIdea& idea)
{
    return {idea.id, RtfToText(idea.title), RtfToText(idea.text), idea.creationLabel(), idea.updateLabel()};
}

QString printFooter(const PrintedIdea& idea, const QString& printedOn)
{
    return QStringLiteral("Morvelle: # ") + idea.id + QStringLiteral("  Création: ") + idea.created
           + QStringLiteral("  Mise à jour: ") + idea.updated + QStringLiteral("  Edition: ") + printedOn;
}

std::vector<PlacedLine> composeIdea(PageComposer& composer, const PrintedIdea& idea,
                                    const QString& printedOn)
{
    std::vector<PlacedLine> lines;
    // Each piece is wrapped and placed by the composer, whose running position puts it below the
    // previous piece.
    const auto add = [&](const QString& text, const PrintFont& font) {
        const std::vector<PlacedLine> placed = composer.place(text, font);
        lines.insert(lines.end(), placed.begin(), placed.end());
    };
    // An empty string still places one line, so its font sets that blank line's height.
    add(QString(), kTitleFont);
    add(idea.title.trimmed(), kTitleFont);
    add(QString(), kTitleFont);
    add(idea.text.trimmed(), kTextFont);
    add(QString(), kFooterFont);
    add(printFooter(idea, printedOn), kFooterFont);
    return lines;
}

} // namespace velarin

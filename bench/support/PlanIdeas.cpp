/*
 * Serves a send the same formatted two-paragraph idea for whatever identifier was last reached,
 * and builds plans whose lines carry distinct hexadecimal identifiers on a repeating pattern of
 * levels.
 */
#include "support/PlanIdeas.h"

namespace velarin::bench {

namespace {
const QString kText = QStringLiteral(
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red200\\green0\\blue0;}"
    "\\pard\\f0\\fs24 Une id\\'e9e du plan avec \\b du gras\\b0 , de l'\\i italique\\i0  et \\cf1 de la couleur\\cf0 ."
    "\\par\\pard\\li720\\f1\\fs20 Un second paragraphe en retrait, dans une autre police.\\par}");
} // namespace

// Always succeeds and only records the identifier, which currentIdea then puts into the identifier
// and title.
bool PlanIdeas::reachIdea(const QString& identifier)
{
    current = identifier;
    return true;
}

IdeaToSend PlanIdeas::currentIdea()
{
    IdeaToSend idea;
    idea.identifier = current;
    idea.title = QStringLiteral("Titre de l'idée ") + current;
    idea.text = kText;
    idea.protectionName = QStringLiteral("Non protégé");
    idea.created = idea.updated = QStringLiteral("14 déc 26 10:00");
    return idea;
}

PlanDocument planOf(int lines)
{
    static const qint16 levels[6] = {0, 1, 2, 2, 1, 2};
    PlanDocument plan;
    for (int i = 0; i < lines; ++i)
        plan.lines.append(PlanLine{QString::number(0x10000 + i, 16).toUpper(), {}, levels[i % 6], true});
    return plan;
}

} // namespace velarin::bench

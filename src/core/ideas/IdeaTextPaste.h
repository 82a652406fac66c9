#pragma once
// "Coller en décompo&sant": a text whose paragraphs carry legal numbers becomes
// one new idea per numbered paragraph, each placed in the plan at the depth of
// its number.
#include "core/ideas/LegalNumbering.h"

namespace velarin {

class IdeaWorkspace;

// What cutting a text into ideas asks of the plan.
class IdeaPlanPlacement {
public:
    virtual ~IdeaPlanPlacement() = default;
    // Inserts the current idea after the plan's selected line at this level,
    // compressed, and refreshes the plan list (the plan gives its own notices).
    virtual void insertCurrentIdea(int level) = 0;
};

class IdeaTextPaste {
public:
    IdeaTextPaste(IdeaWorkspace& ws, IdeaPlanPlacement& plan) : m_ws(ws), m_plan(plan) {}

    // True when every paragraph became an idea.  A failure asks Retry or
    // Cancel; Retry goes on with the paragraph that failed, so that no
    // paragraph ever becomes two ideas.
    bool paste(const QString& clipboardText);

    static inline const QString kConfirm = QStringLiteral(
        "Le texte va être converti automatiquement en idées.\r\nEst-ce bien ce que vous voulez ?");

private:
    // Makes ideas of the paragraphs from m_next on; the failure's text, or empty.
    QString placeParagraphs(const QList<NumberedParagraph>& paragraphs);

    IdeaWorkspace& m_ws;
    IdeaPlanPlacement& m_plan;
    qsizetype m_next = 0;      // the first paragraph not yet saved and placed
    bool m_freshIdea = false;  // the current idea is the new one of paragraph m_next
};

} // namespace velarin

/*
 * Turns a numbered text into ideas after a yes/no confirmation: LegalNumbering::cut splits it, a
 * refusal is reported, and paragraphs too long for the idea boxes are cut only with the person's
 * consent. placeParagraphs then saves each paragraph as its own idea and places it in the plan.
 * m_next and m_freshIdea persist between attempts, so a Retry resumes where the last attempt
 * stopped.
 */
#include "core/ideas/IdeaTextPaste.h"

#include "core/ideas/IdeaLimits.h"
#include "core/ideas/IdeaPaste.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/shell/Session.h"
#include "core/shell/StatusIndicator.h"

#include <algorithm>

namespace velarin {

namespace {
constexpr int kQuestion = int{Msg::YesNo} | Msg::Question;
constexpr int kRetryQuestion = int{Msg::RetryCancel} | Msg::Exclamation;
} // namespace

bool IdeaTextPaste::paste(const QString& clipboardText)
{
    ErrorReporter& errors = m_ws.session().reporter();
    if (errors.showMessage(kConfirm, kQuestion) != Msg::AnswerYes)
        return false;
    if (!m_ws.changeIdea(IdGenerator::kNew))
        return false;
    const NumberedText cut = LegalNumbering::cut(clipboardText);
    if (!cut.refusal.isEmpty()) {
        errors.reportError(cut.refusal, true);
        return false;
    }
    const bool tooLong = std::any_of(cut.paragraphs.begin(), cut.paragraphs.end(),
                                     [](const NumberedParagraph& p) { return !fitsIdeaBoxes(p.title, p.text); });
    if (tooLong && !agreesToCut(errors))
        return false;
    // The idea that changeIdea just created serves as the fresh idea of paragraph 0.
    m_next = 0;
    m_freshIdea = true;
    for (;;) {
        QString failure;
        {
            const BusyGuard busy(m_ws.session().status(), QString());
            // On failure, m_next stays on the failing paragraph, so the next pass starts there.
            failure = placeParagraphs(cut.paragraphs);
        }
        if (failure.isEmpty())
            return true;
        if (errors.showMessage(failure, kRetryQuestion) != Msg::AnswerRetry)
            return false;
    }
}

QString IdeaTextPaste::placeParagraphs(const QList<NumberedParagraph>& paragraphs)
{
    for (; m_next < paragraphs.size(); ++m_next) {
        const NumberedParagraph& paragraph = paragraphs[m_next];
        // A new idea is loaded only when the previous paragraph used up the current one; after a
        // failed save m_freshIdea is still true, so Retry rewrites that same unsaved idea rather
        // than making another.
        if (!m_freshIdea && !m_ws.editor().loadIdea(m_ws.rows(), IdGenerator::kNew))
            return QStringLiteral("Une nouvelle idée n'a pu être créée pour le paragraphe: ") + paragraph.title;
        m_freshIdea = true;
        CurrentIdea& idea = m_ws.idea();
        // Title and text are truncated to IdeaLimits, the cut the person accepted in agreesToCut.
        idea.title = richTextOf(paragraph.title.left(IdeaLimits::kTitle));
        idea.text = richTextOf(paragraph.text.left(IdeaLimits::kText));
        m_ws.editor().markModified();
        m_ws.notifyShown();
        if (!m_ws.saver().saveIdea(m_ws.rows(), false, true, idea.analysisAllowed))
            return QStringLiteral("L'idée du paragraphe suivant n'a pu être enregistrée: ") + paragraph.title;
        m_plan.insertCurrentIdea(paragraph.depth);
        // Set only once the idea is saved and placed, so the next paragraph gets a new idea.
        m_freshIdea = false;
    }
    return {};
}

} // namespace velarin

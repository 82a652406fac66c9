#pragma once
// The program's one plan: the document, its list of rows with the selection, and
// the plan clipboard, with the rules that keep the list, the current line and the
// current idea together.  It outlives the plan window.
#include "core/plans/PlanClipboard.h"
#include "core/plans/PlanDocument.h"
#include "core/plans/PlanHost.h"
#include "core/plans/PlanList.h"
#include "core/shell/Session.h"

namespace velarin {

class PlanModel {
public:
    PlanModel(Session& session, PlanHost& host) : m_session(session), m_host(host) {}
    PlanModel(const PlanModel&) = delete;
    PlanModel& operator=(const PlanModel&) = delete;

    PlanDocument& document() { return m_doc; }
    const PlanDocument& document() const { return m_doc; }
    PlanList& list() { return m_list; }
    const PlanList& list() const { return m_list; }
    PlanClipboard& clipboard() { return m_clipboard; }
    Session& session() { return m_session; }
    PlanHost& host() { return m_host; }

    // The provisional plan file of the open base: its directory and "Prov.pln".
    QString provisionalName() const;

    // Rebuilds the rows, selects the row of the current line (of its visible
    // ancestor when hidden, the first row when there is no current line, the last
    // when past the end), makes the line of that row current and asks for its idea
    // when another idea is shown.  Marks the plan modified.
    void refreshPlanList();
    // Starts a new plan from the current idea (one line), or empty without one.
    void newPlan();
    // Empty plan under the provisional name, as the closed plan window leaves it.
    void reset();
    // Whether the plan is worth a save question.
    bool planHasContent() const;
    // First line of this idea; -1 when the plan does not hold it.
    int findIdeaLine(const QString& identifier) const { return m_doc.findIdeaLine(identifier); }
    // The line of the selected row; -1 when no row is selected.
    int selectedLine() const { return m_list.selectedLine(); }
    // The identifier of the current idea as a plan line holds it: a provisional
    // idea ("P" and digits) loses its "P" and is marked modified, so that its next
    // save makes it permanent; any other identifier is kept whole.  Empty when
    // no idea is shown.
    QString currentIdeaForPlan();

    // The current idea changed for another reason than a click in the plan: its
    // line becomes current and its row selected; no selection when not in the plan.
    void followCurrentIdea(const QString& identifier);
    // The title of the current idea was typed: its line takes the new text and the
    // rows are rebuilt with the same selection, without marking the plan modified.
    // False when nothing changed.
    bool updateTitle(const QString& identifier, const QString& plainTitle);

    enum class Click {
        Plain,   // left button alone: the row's idea becomes current
        Control, // left button with Ctrl: chooses a place, keeps the current idea
        Other,   // any other button or modifier
    };
    // A mouse button released over a row.
    void clickRow(int row, Click click);

private:
    void followLine(int line);

    Session& m_session;
    PlanHost& m_host;
    PlanDocument m_doc;
    PlanList m_list;
    PlanClipboard m_clipboard;
};

} // namespace velarin

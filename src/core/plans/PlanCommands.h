#pragma once
// The editing commands of the plan window, over the selected row: each checks
// that a row is selected (else the notice "Sélectionnez d'abord une idée dans le
// plan"), applies its rule (PlanEditor) and refreshes the plan list when the plan
// changed, which lets the current idea follow the selected row.  The window only
// calls them; the file commands are in PlanFiles.
#include "core/plans/PlanEditor.h"
#include "core/plans/PlanModel.h"

namespace velarin {

class PlanCommands {
public:
    explicit PlanCommands(PlanModel& model)
        : m_model(model), m_editor(model.document(), model.clipboard())
    {
    }

    // Each returns whether the plan changed.
    bool expand();
    bool compress();
    // Double-click on a row: expand or compress, whichever changes it.
    bool toggle();
    bool expandAll();
    bool compressAll();
    // Buttons "1" to "4": levels 0 to k-1 shown.
    bool expandToLevel(int k);

    bool moveLeft();
    bool moveRight();
    bool moveUp();
    bool moveDown();

    // Copy changes only the plan clipboard; false when no row is selected.
    bool copy();
    bool cut() { return remove(); }
    bool remove();
    bool paste();

    // Makes a new idea current and inserts it after the selected row (after its
    // hidden sub-lines when compressed), at its level, with an empty text.
    bool insertNewIdea();
    // Inserts the current idea after the selected row, at the given level (-1: the
    // level of the selected line).  Also used by the idea list on Alt+click.
    bool insertCurrentIdea(int level = -1, bool expanded = true);
    // Inserts each idea of the idea list window's result list in turn.
    void insertList();

    static inline const QString kSelectFirst =
        QStringLiteral("Sélectionnez d'abord une idée dans le plan");
    static inline const QString kAlreadyInPlan = QStringLiteral("L'idée est déjà dans le plan");
    static inline const QString kNoSelection = QStringLiteral(
        "Il n'y a pas de sélection courante dans le plan.\r\n"
        "Appuyez sur la touche Ctrl afin de ne pas changer l'idée courante.\r\n"
        "A l'aide de la souris, pointez dans le plan l'emplacement où insérer l'idée.");
    static inline const QString kEmptyList = QStringLiteral("La liste est vide");

private:
    using Edit = bool (PlanEditor::*)(int);
    // The selected line; -1 after the notice when no row is selected.
    int selectedLine(const QString& noticeWithout);
    // Runs edit on the selected line; the notice when there is none.
    bool onSelection(Edit edit);
    bool refreshed(bool changed);
    void notice(const QString& text) { m_model.session().reporter().reportError(text, true); }

    PlanModel& m_model;
    PlanEditor m_editor;
};

} // namespace velarin

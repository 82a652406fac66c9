#pragma once
// What the plan needs of the rest of the program: the current idea, the main
// loop's idea requests and the idea list window.  The program's main window
// implements it; tests use a small fake.
#include <QString>
#include <QStringList>

namespace velarin {

class PlanHost {
public:
    virtual ~PlanHost() = default;

    // Identifier (Cluq) of the idea shown now; empty when there is none.
    virtual QString currentIdentifier() const = 0;
    // Title of the idea shown now, as plain text.
    virtual QString currentTitle() const = 0;
    // Gives the current idea a new identifier and marks it modified: a
    // provisional idea ("P...") put into the plan becomes permanent at its next save.
    virtual void renameCurrentIdea(const QString& identifier) = 0;
    // Asks the main loop to show this idea at its next pass (a request from the plan).
    virtual void requestIdea(const QString& identifier) = 0;
    // Saves the shown idea and shows this one now ("NEW": a new idea); false on failure.
    virtual bool changeIdea(const QString& identifier) = 0;

    // The idea list window's result list, in order (empty when not shown).
    virtual QStringList resultList() const = 0;
    // Selects entry index of that list.
    virtual void selectResult(int index) = 0;
    // Rebuilds the in-plan markers of the idea list window, when it is visible.
    virtual void refreshPlanMarks() = 0;
    // Rebuilds the row of one idea in the idea list window, when it is there.
    virtual void refreshPlanMark(const QString& identifier) = 0;
    // A plan was loaded: the plan window is restored and shown.
    virtual void planLoaded() = 0;
};

// A plan used without windows (the command-line tool, the benchmarks): there is
// no idea list to read, select or mark, and no plan window to show.
class WindowlessPlanHost : public PlanHost {
public:
    QStringList resultList() const override { return {}; }
    void selectResult(int) override {}
    void refreshPlanMarks() override {}
    void refreshPlanMark(const QString&) override {}
    void planLoaded() override {}
};

} // namespace velarin

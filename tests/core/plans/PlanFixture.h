#pragma once
// Small plans written as text, and an idea base that only knows the current idea.
#include "core/plans/PlanCommands.h"
#include "core/plans/PlanFiles.h"
#include "core/plans/PlanModel.h"
#include "support/ScriptedInteraction.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace velarin::test {

// "A0 B1 C2- D0": identifier, level, and "-" for a compressed line.  The text of
// each line is its identifier in lower case.
inline QList<PlanLine> planLines(const QString& outline)
{
    QList<PlanLine> lines;
    for (QString word : outline.split(u' ', Qt::SkipEmptyParts)) {
        PlanLine line;
        line.expanded = !word.endsWith(u'-');
        if (!line.expanded)
            word.chop(1);
        qsizetype digits = word.size();
        while (digits > 0 && word[digits - 1].isDigit())
            --digits;
        line.cluq = word.left(digits);
        line.text = line.cluq.toLower();
        line.level = word.mid(digits).toShort();
        lines.append(line);
    }
    return lines;
}

// The same notation back, from a document.
inline QString planOutline(const QList<PlanLine>& lines)
{
    QStringList words;
    for (const PlanLine& line : lines)
        words << line.cluq + QString::number(line.level) + (line.expanded ? "" : "-");
    return words.join(u' ');
}

class FakeIdeas : public WindowlessPlanHost {
public:
    QString current;
    QString title;
    QStringList requests;
    QStringList renames;
    QStringList results;
    QStringList refusedIdeas; // changeIdea fails for these
    int newIdeas = 0;
    int markRefreshes = 0;

    QString currentIdentifier() const override { return current; }
    QString currentTitle() const override { return title; }
    void renameCurrentIdea(const QString& identifier) override
    {
        renames << identifier;
        current = identifier;
    }
    void requestIdea(const QString& identifier) override { requests << identifier; }
    bool changeIdea(const QString& identifier) override
    {
        if (refusedIdeas.contains(identifier))
            return false;
        if (identifier == "NEW") {
            current = QStringLiteral("P%1").arg(0xA0 + newIdeas++, 0, 16).toUpper();
            title.clear();
        } else {
            current = identifier;
            title = "Titre de " + identifier;
        }
        return true;
    }
    QStringList resultList() const override { return results; }
    void refreshPlanMarks() override { ++markRefreshes; }
};

struct PlanFixture : ::testing::Test {
    ScriptedInteraction ui;
    ManualClock clock;
    Session session{ui, clock};
    FakeIdeas ideas;
    PlanModel model{session, ideas};
    PlanCommands commands{model};

    // Loads a plan given in the notation above, with line current selected.
    void setPlan(const QString& outline, int current = 0)
    {
        model.document().lines = planLines(outline);
        model.document().currentLine = current;
        model.refreshPlanList();
        model.document().modified = false;
        ideas.requests.clear();
    }
    QString outline() const { return planOutline(model.document().lines); }
    PlanDocument& doc() { return model.document(); }
};

} // namespace velarin::test

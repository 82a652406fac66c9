#pragma once
// Ideas of a plan as a send reads them, all alike (a formatted text of two
// paragraphs under a title), and plans of any length on three levels.
#include "core/plans/PlanDocument.h"
#include "core/textprod/TextSender.h"

namespace velarin::bench {

class PlanIdeas final : public SendHost {
public:
    QString current;
    void saveCurrentIdea() override {}
    bool reachIdea(const QString& identifier) override;
    IdeaToSend currentIdea() override;
    void selectListEntry(int) override {}
    SendTarget chooseSendTarget() override { return {}; }
    void linkOpened() override {}
    void openDocument(const QString&) override {}
};

PlanDocument planOf(int lines);

} // namespace velarin::bench

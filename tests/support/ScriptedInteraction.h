#pragma once
// An Interaction for tests: answers come from a queue, every message is recorded.
#include "core/shell/Interaction.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace velarin::test {

struct ShownMessage {
    QString text;
    int flags;
    QString title;
};

class ScriptedInteraction : public Interaction {
public:
    // Answers given to the next message boxes, in order.  When the queue is
    // empty a box answers with its first button (OK, Yes, Abort or Retry).
    std::deque<int> answers;
    std::deque<QString> fileChoices;
    std::vector<ShownMessage> messages;
    // Called while each message box is shown, before it is answered.
    std::function<void(const ShownMessage&)> whileShown;
    int beeps = 0;
    bool busyShown = false;
    QString busyText;
    bool progressShown = false;
    QString progressText;
    int cancelAfterPolls = -1; // "Annuler" pressed at this poll (0 = first)
    int polls = 0;
    int yields = 0;

    int showMessage(const QString& text, int flags, const QString& title) override;
    void beep() override { ++beeps; }
    void showBusy(const QString& statusText) override;
    void hideBusy() override;
    void restoreCursor() override {}
    void showProgress(const QString& text) override;
    void setProgressText(const QString& text) override { progressText = text; }
    bool progressCancelled() override;
    void hideProgress() override { progressShown = false; }
    void yieldOnce() override { ++yields; }
    QString chooseFile(const QString& caption, const QString& directory, const QString& filter,
                       bool forSaving) override;

    QStringList texts() const;
    QString lastText() const { return messages.empty() ? QString() : messages.back().text; }
};

} // namespace velarin::test

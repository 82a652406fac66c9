/*
 * Records every message box and answers it from the queue, falling back to
 * QuietInteraction::firstAnswer when the queue is empty. A showProgress resets the poll count, so
 * the cancel set by cancelAfterPolls counts from that box's first poll.
 */
#include "support/ScriptedInteraction.h"

#include "core/shell/QuietInteraction.h"

namespace velarin::test {


int ScriptedInteraction::showMessage(const QString& text, int flags, const QString& title)
{
    messages.push_back({text, flags, title});
    if (whileShown) {
        // This is a copy because the callback may show further messages, and push_back could move
        // the vector's elements out from under a reference.
        const ShownMessage shown = messages.back(); // the callback may show more
        whileShown(shown);
    }
    if (answers.empty())
        return QuietInteraction::firstAnswer(flags);
    const int a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedInteraction::showBusy(const QString& statusText)
{
    busyShown = true;
    busyText = statusText;
}

void ScriptedInteraction::hideBusy()
{
    busyShown = false;
    busyText.clear();
}

void ScriptedInteraction::showProgress(const QString& text)
{
    progressShown = true;
    progressText = text;
    polls = 0;
}

bool ScriptedInteraction::progressCancelled()
{
    // With cancelAfterPolls at 2, polls 0 and 1 go on and poll 2 and later cancel; -1 never
    // cancels.
    const bool cancelled = cancelAfterPolls >= 0 && polls >= cancelAfterPolls;
    ++polls;
    return cancelled;
}

QString ScriptedInteraction::chooseFile(const QString&, const QString&, const QString&, bool)
{
    if (fileChoices.empty())
        return {};
    QString f = fileChoices.front();
    fileChoices.pop_front();
    return f;
}

QStringList ScriptedInteraction::texts() const
{
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

} // namespace velarin::test

/*
 * Replaces the user during benchmarks. Every message is counted and answered without being shown,
 * progress is never cancelled and a file choice comes back empty.
 */
#pragma once
// An Interaction that shows nothing and answers every question with its first
// button, for benchmarks.
#include "core/shell/Interaction.h"

namespace velarin::bench {

class SilentInteraction : public Interaction {
public:
    int shown = 0;
    // Counts each message. A Yes/No or Yes/No/Cancel button set gets AnswerYes, and any other
    // button set gets AnswerOk.
    int showMessage(const QString&, int flags, const QString&) override
    {
        ++shown;
        return (flags & Msg::kButtonMask) == Msg::YesNo || (flags & Msg::kButtonMask) == Msg::YesNoCancel
                   ? Msg::AnswerYes
                   : Msg::AnswerOk;
    }
    void beep() override {}
    void showBusy(const QString&) override {}
    void hideBusy() override {}
    void restoreCursor() override {}
    void showProgress(const QString&) override {}
    void setProgressText(const QString&) override {}
    // Never reports a cancel, so long operations run to their end.
    bool progressCancelled() override { return false; }
    void hideProgress() override {}
    void yieldOnce() override {}
    QString chooseFile(const QString&, const QString&, const QString&, bool) override { return {}; }
};

} // namespace velarin::bench

#pragma once
// An Interaction that shows nothing: questions take their first button (OK,
// Yes, Abort or Retry), files are never chosen.  Programs without a person in
// front of them (benchmarks, batch work) use it or build on it.
#include "core/shell/Interaction.h"

namespace velarin {

class QuietInteraction : public Interaction {
public:
    int showMessage(const QString&, int flags, const QString&) override { return firstAnswer(flags); }
    void beep() override {}
    void showBusy(const QString&) override {}
    void hideBusy() override {}
    void restoreCursor() override {}
    void showProgress(const QString&) override {}
    void setProgressText(const QString&) override {}
    bool progressCancelled() override { return false; }
    void hideProgress() override {}
    void yieldOnce() override {}
    QString chooseFile(const QString&, const QString&, const QString&, bool) override { return {}; }

    // The answer of a box's first button.
    static int firstAnswer(int flags)
    {
        switch (flags & Msg::kButtonMask) {
        case Msg::AbortRetryIgnore: return Msg::AnswerAbort;
        case Msg::YesNoCancel:
        case Msg::YesNo: return Msg::AnswerYes;
        case Msg::RetryCancel: return Msg::AnswerRetry;
        default: return Msg::AnswerOk;
        }
    }
};

} // namespace velarin

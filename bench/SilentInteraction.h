#pragma once
// An Interaction for benchmarks: no message is shown, every box answers its first button.
#include "core/shell/Interaction.h"

namespace velarin::bench {

class SilentInteraction final : public Interaction {
public:
    int showMessage(const QString&, int, const QString&) override { return Msg::AnswerOk; }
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
};

} // namespace velarin::bench

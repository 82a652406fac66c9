#pragma once
// The command-line program's way of talking to the person: messages go to
// standard error and questions take their safe answer (No, Cancel), since a
// script cannot answer them.
#include "core/shell/Interaction.h"

namespace velarin::cli {

using velarin::Interaction;

class ConsoleInteraction : public Interaction {
public:
    int showMessage(const QString& text, int flags, const QString& title) override;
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

} // namespace velarin::cli

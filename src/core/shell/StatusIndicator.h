#pragma once
// The busy state (hourglass and status line) and the cancellable progress window.
#include "core/shell/Interaction.h"

namespace velarin {

class StatusIndicator {
public:
    explicit StatusIndicator(Interaction& ui) : m_ui(ui) {}

    // Busy states do not nest: the first endBusy() ends them all.
    void beginBusy(const QString& text);
    void endBusy();
    bool busy() const { return m_busy; }

    void beginCancellable(const QString& text);
    void setCancellableText(const QString& text);
    // Lets events run, then tells whether "Annuler" was pressed.
    bool cancelRequested();
    void endCancellable();

private:
    Interaction& m_ui;
    bool m_busy = false;
    bool m_progressShown = false;
};

} // namespace velarin

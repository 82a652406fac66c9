#pragma once
// The busy state (hourglass and status line) and the cancellable progress window.
#include "core/shell/Interaction.h"

#include <QString>

namespace velarin {

class StatusIndicator {
public:
    explicit StatusIndicator(Interaction& ui) : m_ui(ui) {}

    // Busy states do not nest: the first endBusy() ends them all.  Code that
    // holds the busy state for a scope uses BusyGuard below.
    void beginBusy(const QString& text);
    void endBusy();
    bool busy() const { return m_busy; }
    const QString& busyText() const { return m_text; }

    void beginCancellable(const QString& text);
    void setCancellableText(const QString& text);
    // Lets events run, then tells whether "Annuler" was pressed.
    bool cancelRequested();
    void endCancellable();

private:
    Interaction& m_ui;
    bool m_busy = false;
    QString m_text;
    bool m_progressShown = false;
};

// The busy state held for one scope: begun with its text at construction and
// ended at the end of the scope, whatever is thrown.  Inside another busy
// state, that one is shown again instead of ending.
class BusyGuard {
public:
    BusyGuard(StatusIndicator& status, const QString& text)
        : m_status(status), m_outerBusy(status.busy()), m_outerText(status.busyText())
    {
        status.beginBusy(text);
    }
    ~BusyGuard()
    {
        m_status.endBusy();
        if (m_outerBusy)
            m_status.beginBusy(m_outerText);
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    StatusIndicator& m_status;
    bool m_outerBusy;
    QString m_outerText;
};

} // namespace velarin

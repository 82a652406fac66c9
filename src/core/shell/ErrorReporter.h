#pragma once
// Message boxes and warnings with repeat suppression.
#include "core/shell/Clock.h"
#include "core/shell/Interaction.h"

#include <QString>

namespace velarin {

class ErrorReporter {
public:
    ErrorReporter(Interaction& ui, const Clock& clock) : m_ui(ui), m_clock(clock) {}

    // Whether Beep() is heard (profile key Sonnerie = -1).
    void setAudibleBeep(bool audible) { m_audible = audible; }
    bool audibleBeep() const { return m_audible; }

    void beep();
    int showMessage(const QString& text, int flags, const QString& title = kAppTitle);
    // Warning box (flags 48).  An identical text is shown again only after
    // kRepeatInterval since its last display, unless forceDisplay.
    void reportError(const QString& text, bool forceDisplay = false);

    static constexpr DayCount kRepeatInterval = 0.0003;

    Interaction& ui() { return m_ui; }
    const Clock& clock() const { return m_clock; }

private:
    Interaction& m_ui;
    const Clock& m_clock;
    bool m_audible = false;
    QString m_lastText;
    DayCount m_lastShown = 0;
};

// "context: " CR LF description, the usual form of an error report.
QString errorText(const QString& context, const QString& description);

} // namespace velarin

/*
 * Shows boxes through Interaction after beeping when audible, and remembers the last warning text
 * and when it was shown so that reportError can hold back repeats.
 */
#include "core/shell/ErrorReporter.h"

namespace velarin {

void ErrorReporter::beep()
{
    if (m_audible)
        m_ui.beep();
}

int ErrorReporter::showMessage(const QString& text, int flags, const QString& title)
{
    beep();
    m_ui.restoreCursor();
    return m_ui.showMessage(text, flags, title);
}

void ErrorReporter::reportError(const QString& text, bool forceDisplay)
{
    beep();
    const int flags = Msg::Ok | Msg::Exclamation;
    // A forced box leaves the remembered text and time unchanged.
    if (forceDisplay) {
        m_ui.showMessage(text, flags, kAppTitle);
        return;
    }
    const DayCount now = m_clock.now();
    if (text != m_lastText) {
        m_ui.showMessage(text, flags, kAppTitle);
        m_lastText = text;
        m_lastShown = now;
        return;
    }
    // kRepeatInterval is in days, about 26 seconds.
    if (m_lastShown < now - kRepeatInterval) {
        m_ui.showMessage(QStringLiteral("L'erreur suivante persiste:\r\n") + text, flags, kAppTitle);
        m_lastShown = now;
    }
}

QString errorText(const QString& context, const QString& description)
{
    return context + QStringLiteral("\r\n") + description;
}

} // namespace velarin

/*
 * Keeps the busy and progress state beside the interaction calls that show them, so busy() and
 * busyText() match what is on screen.
 */
#include "core/shell/StatusIndicator.h"

namespace velarin {

void StatusIndicator::beginBusy(const QString& text)
{
    m_busy = true;
    m_text = text;
    m_ui.showBusy(text);
}

void StatusIndicator::endBusy()
{
    m_busy = false;
    m_text.clear();
    m_ui.hideBusy();
    // Lets pending events run once after the indicator is hidden.
    m_ui.yieldOnce();
}

void StatusIndicator::beginCancellable(const QString& text)
{
    m_progressShown = true;
    m_ui.showProgress(text);
}

void StatusIndicator::setCancellableText(const QString& text)
{
    if (m_progressShown)
        m_ui.setProgressText(text);
}

bool StatusIndicator::cancelRequested()
{
    m_ui.yieldOnce();
    return m_ui.progressCancelled();
}

void StatusIndicator::endCancellable()
{
    // Ending a progress window that was never shown does nothing.
    if (!m_progressShown)
        return;
    m_progressShown = false;
    m_ui.hideProgress();
}

} // namespace velarin

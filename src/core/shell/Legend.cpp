/*
 * Places the one waiting mouse-over caption. show records the text, control and panel without
 * displaying anything; place, run by the main loop, measures the text and shows it once; hide
 * clears it.
 */
#include "core/shell/Legend.h"

namespace velarin {

QPoint legendPosition(QRect control, QSize legend, QSize inner, int margin)
{
    // Example: control top 100, height 20, margin 4 gives 124; a 16-high legend in a 130-high
    // window does not fit (140), so top is 130 - 16 - 4 = 110. Too wide, it ends at the window's
    // right edge.
    const int below = control.top() + control.height() + margin;
    const int top = below + legend.height() < inner.height()
                        ? below
                        : inner.height() - legend.height() - margin;
    const int left = control.left() + legend.width() < inner.width()
                         ? control.left()
                         : inner.width() - legend.width();
    return {left, top};
}

void Legend::show(const QString& text, QRect control, LegendPanel* panel)
{
    // The same text again leaves a shown legend in place instead of hiding and placing it anew on
    // each mouse move.
    if (text == m_text)
        return;
    if (panel)
        panel->hidePanel();
    m_shown = false;
    m_text = text;
    m_control = control;
    m_panel = panel;
}

void Legend::hide()
{
    if (m_shown && m_panel)
        m_panel->hidePanel();
    m_shown = false;
    m_text.clear();
}

void Legend::place()
{
    if (m_text.isEmpty() || m_shown || !m_panel)
        return;
    const QSize size(m_panel->textWidth(m_text), m_panel->panelHeight());
    m_panel->showAt(m_text, legendPosition(m_control, size, m_panel->innerSize(), kMargin));
    m_shown = true;
}

} // namespace velarin

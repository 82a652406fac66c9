#pragma once
// The mouse-over legend: a small panel that shows a short caption under the
// control the mouse is over.  A window that has legends gives a LegendPanel;
// the main loop places the waiting legend on its next pass.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace velarin {

class LegendPanel {
public:
    virtual ~LegendPanel() = default;
    virtual QSize innerSize() const = 0;              // of the window
    virtual int textWidth(const QString& text) const = 0;
    virtual int panelHeight() const = 0;
    virtual void showAt(const QString& text, QPoint topLeft) = 0;
    virtual void hidePanel() = 0;
};

// Where a legend of the given size goes for a control of its window.
QPoint legendPosition(QRect control, QSize legend, QSize inner, int margin);

class Legend {
public:
    void show(const QString& text, QRect control, LegendPanel* panel);
    void hide();
    void place();

    bool shown() const { return m_shown; }
    const QString& waitingText() const { return m_text; }

    static constexpr int kMargin = 4; // pixels between the control and its legend

private:
    QString m_text;
    QRect m_control;
    LegendPanel* m_panel = nullptr;
    bool m_shown = false;
};

} // namespace velarin

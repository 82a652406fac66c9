#include "ui/shell/LegendLabel.h"

namespace velarin::ui {

LegendLabel::LegendLabel(QWidget* window) : QLabel(window)
{
    setObjectName(QStringLiteral("Légende"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("background: #ffffe1; color: black; padding: 1px 3px;"));
    hide();
}

QSize LegendLabel::innerSize() const { return parentWidget()->size(); }

int LegendLabel::textWidth(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text) + 10;
}

int LegendLabel::panelHeight() const { return fontMetrics().height() + 6; }

void LegendLabel::showAt(const QString& text, QPoint topLeft)
{
    setText(text);
    setGeometry(QRect(topLeft, QSize(textWidth(text), panelHeight())));
    raise();
    show();
}

void LegendLabel::hidePanel() { hide(); }

} // namespace velarin::ui

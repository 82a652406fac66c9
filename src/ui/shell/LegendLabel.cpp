/*
 * Implements the hidden legend panel as a label child of the window, and builds the tool buttons
 * whose legends and mouse moves feed it. Each time a legend shows, the panel's size is computed
 * again from the text and the label's font.
 */
#include "ui/shell/LegendLabel.h"

#include "ui/mainwindow/ToolIcons.h"

#include <QToolButton>

namespace velarin::ui {

LegendLabel::LegendLabel(QWidget* window) : QLabel(window)
{
    setObjectName(QStringLiteral("Légende"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("background: #ffffe1; color: black; padding: 1px 3px;"));
    hide();
}

// The panel may use the whole parent window, which is the window passed to the constructor.
QSize LegendLabel::innerSize() const { return parentWidget()->size(); }

int LegendLabel::textWidth(const QString& text) const
{
    // The ten pixels beyond the text's advance leave room for the style sheet's 3-pixel side
    // paddings and the raised frame.
    return fontMetrics().horizontalAdvance(text) + 10;
}

int LegendLabel::panelHeight() const { return fontMetrics().height() + 6; }

void LegendLabel::showAt(const QString& text, QPoint topLeft)
{
    setText(text);
    setGeometry(QRect(topLeft, QSize(textWidth(text), panelHeight())));
    // Raising puts the panel above its sibling widgets, so the controls it describes do not cover
    // it.
    raise();
    show();
}

void LegendLabel::hidePanel() { hide(); }

QToolButton* legendButton(QWidget* window, const QString& name, const QString& legend, QObject* filter)
{
    auto* button = new QToolButton(window);
    button->setObjectName(name);
    button->setToolTip(legend.trimmed());
    button->setAccessibleName(legend.trimmed());
    // The property keeps the untrimmed legend, while the tooltip and the accessible name get the
    // trimmed one.
    button->setProperty("legend", legend);
    button->setIconSize(QSize(ToolIcons::kSize, ToolIcons::kSize));
    // With mouse tracking on, move events arrive without a pressed button, so filter sees
    // hovering.
    button->setMouseTracking(true);
    button->installEventFilter(filter);
    return button;
}

} // namespace velarin::ui

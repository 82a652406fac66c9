#pragma once
// "Légende": the hidden panel of a window that shows its mouse-over legends.
#include "core/shell/Legend.h"

#include <QLabel>

class QToolButton;

namespace velarin::ui {

class LegendLabel : public QLabel, public LegendPanel {
public:
    explicit LegendLabel(QWidget* window);

    QSize innerSize() const override;
    int textWidth(const QString& text) const override;
    int panelHeight() const override;
    void showAt(const QString& text, QPoint topLeft) override;
    void hidePanel() override;
};

// A tool button of a window's tool row, with its legend (property "legend", also
// its tooltip and accessible name) and its mouse moves watched by filter.
QToolButton* legendButton(QWidget* window, const QString& name, const QString& legend, QObject* filter);

} // namespace velarin::ui

#pragma once
// "Légende": the hidden panel of a window that shows its mouse-over legends.
#include "core/shell/Legend.h"

#include <QLabel>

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

} // namespace velarin::ui

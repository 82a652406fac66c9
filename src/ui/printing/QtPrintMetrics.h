#pragma once
// The printer's fonts measured on the device that the page is painted on.
#include "core/printing/PrintMetrics.h"

#include <QFont>

class QPaintDevice;

namespace velarin::ui {

class QtPrintMetrics : public PrintMetrics {
public:
    explicit QtPrintMetrics(QPaintDevice& device) : m_device(device) {}

    // "Arial" in the size and weight given; the font system substitutes a
    // near family where Arial is not installed.
    static QFont font(const PrintFont& font);

    double textWidth(const QString& text, const PrintFont& font) const override;
    double lineHeight(const PrintFont& font) const override;
    double ascent(const PrintFont& font) const;

private:
    QPaintDevice& m_device;
};

} // namespace velarin::ui

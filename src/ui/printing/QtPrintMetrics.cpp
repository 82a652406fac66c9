/*
 * Measures text for the page composer with QFontMetricsF on the paint device given at
 * construction, so widths, heights and ascents are in that device's units, and every measure
 * builds its QFont through font().
 */
#include "ui/printing/QtPrintMetrics.h"

#include <QFontMetricsF>

namespace velarin::ui {

QFont QtPrintMetrics::font(const PrintFont& font)
{
    QFont f(QStringLiteral("Arial"), font.pointSize);
    f.setBold(font.bold);
    return f;
}

double QtPrintMetrics::textWidth(const QString& text, const PrintFont& font) const
{
    return QFontMetricsF(QtPrintMetrics::font(font), &m_device).horizontalAdvance(text);
}

double QtPrintMetrics::lineHeight(const PrintFont& font) const
{
    return QFontMetricsF(QtPrintMetrics::font(font), &m_device).lineSpacing();
}

double QtPrintMetrics::ascent(const PrintFont& font) const
{
    return QFontMetricsF(QtPrintMetrics::font(font), &m_device).ascent();
}

} // namespace velarin::ui

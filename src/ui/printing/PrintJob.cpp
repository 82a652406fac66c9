/*
 * Opens a painter on the printer at the first print and keeps it, with its metrics and
 * PageComposer, until end(). Each idea is composed into placed lines by composeIdea and painted
 * one by one, and paint() starts new pages as the lines' page numbers rise. Because the composer
 * lives as long as the job, each idea goes on below the one before it. end() closes the painter,
 * which sends the pages out, and the destructor calls end() so an open job is still finished.
 */
#include "ui/printing/PrintJob.h"

#include "ui/printing/QtPrintMetrics.h"

#include <QPainter>
#include <QPrinter>

namespace velarin::ui {

// The printer starts with the margins a person expects on paper, 2 cm on each
// side as Qt prints its documents, rather than the edge of the printable area;
// the printer's dialog may change them.
PrintJob::PrintJob(QPrinter& printer) : m_printer(printer)
{
    constexpr double kMarginMillimetres = 20;
    m_printer.setPageMargins(QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                             QPageLayout::Millimeter);
}

PrintJob::~PrintJob() { end(); }

// A PDF output needs a file name, and a native printer must be valid. An empty printer name and a
// named but unavailable printer give different messages.
QString printerProblem(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty())
            return QStringLiteral("aucune imprimante n'est disponible.");
        return {};
    }
    if (!printer.isValid())
        return printer.printerName().isEmpty()
                   ? QStringLiteral("aucune imprimante n'est disponible.")
                   : QStringLiteral("l'imprimante « %1 » n'est pas disponible.").arg(printer.printerName());
    return {};
}

QString PrintJob::open()
{
    if (const QString problem = printerProblem(m_printer); !problem.isEmpty())
        return problem;
    // The painter stays local until begin() succeeds, so a failed open leaves isOpen() false and
    // the next print tries again.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&m_printer)) {
        if (m_printer.outputFormat() == QPrinter::PdfFormat)
            return QStringLiteral("impossible d'écrire le fichier « %1 ».").arg(m_printer.outputFileName());
        return QStringLiteral("l'imprimante « %1 » ne peut pas commencer l'impression.").arg(m_printer.printerName());
    }
    m_painter = std::move(painter);
    m_metrics = std::make_unique<QtPrintMetrics>(m_printer);
    // The composer works in device pixels at the printer's resolution, inside the margins set in
    // the constructor.
    const QRectF page = m_printer.pageLayout().paintRectPixels(m_printer.resolution());
    m_composer = std::make_unique<PageComposer>(*m_metrics, page.width(), page.height());
    // Page numbers count from 0 for each new job.
    m_page = 0;
    return {};
}

QString PrintJob::print(const PrintedIdea& idea, const QString& printedOn)
{
    if (!isOpen()) {
        if (const QString problem = open(); !problem.isEmpty())
            return problem;
    }
    for (const PlacedLine& line : composeIdea(*m_composer, idea, printedOn))
        paint(line);
    return {};
}

void PrintJob::paint(const PlacedLine& line)
{
    // Lines must arrive in non-decreasing page order. A line on page 2 while m_page is 0 makes two
    // newPage() calls before it is drawn.
    while (m_page < line.page) {
        m_printer.newPage();
        ++m_page;
    }
    // Empty lines are skipped only after the page step, so a blank line can still move the job to
    // a new page.
    if (line.text.isEmpty())
        return;
    m_painter->setFont(QtPrintMetrics::font(line.font));
    // line.y is the top of the line and drawText takes the baseline, so the font's ascent is
    // added.
    m_painter->drawText(QPointF(0, line.y + m_metrics->ascent(line.font)), line.text);
}

void PrintJob::end()
{
    // Does nothing when no job is open, so calling it again after an end, or from the destructor,
    // has no effect.
    if (!m_painter)
        return;
    m_painter->end();
    m_painter.reset();
    m_composer.reset();
    m_metrics.reset();
}

} // namespace velarin::ui

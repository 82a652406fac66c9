#pragma once
// One print job on a printer (or a PDF file): the first idea opens it, the
// next ones go on below, and end() sends the pages out.
#include "core/printing/PrintedIdea.h"

#include <memory>

class QPainter;
class QPrinter;

namespace velarin::ui {

class QtPrintMetrics;

class PrintJob {
public:
    explicit PrintJob(QPrinter& printer);
    ~PrintJob();

    // Prints the idea, opening the job when needed; the reason of a failure,
    // empty on success.
    QString print(const PrintedIdea& idea, const QString& printedOn);
    // Ends the job in progress, if any: its pages are printed.
    void end();
    bool isOpen() const { return m_painter != nullptr; }

private:
    QString open();
    void paint(const PlacedLine& line);

    QPrinter& m_printer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<QtPrintMetrics> m_metrics;
    std::unique_ptr<PageComposer> m_composer;
    int m_page = 0;
};

// Why the printer cannot print, in French; empty when nothing stands in the way.
QString printerProblem(const QPrinter& printer);

} // namespace velarin::ui

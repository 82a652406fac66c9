#pragma once
// The program's printer: printing ideas now or, while "Attendre pour
// &Imprimer" is on, collecting them into one job that is printed when the
// option goes off or the session ends; the printer set-up dialog.
#include "ui/printing/PrintJob.h"

#include <QPrinter>

class QWidget;

namespace velarin {
class ErrorReporter;
}

namespace velarin::ui {

class IdeaPrinting {
public:
    explicit IdeaPrinting(ErrorReporter& reporter) : m_reporter(reporter) {}

    QPrinter& printer() { return m_printer; }

    // Prints the idea; its pages come out at once unless prints are being
    // collected.  A failure is reported "Erreur d'impression: " + its reason.
    bool print(const PrintedIdea& idea, const QString& printedOn);
    // While on, prints join the job in progress; going off prints them.
    void setCollecting(bool collecting);
    bool collecting() const { return m_collecting; }
    // The collected prints, if any, are printed.
    void endPrintJob() { m_job.end(); }
    bool jobInProgress() const { return m_job.isOpen(); }
    // "&Configurer l'imprimante ...": the system's printer set-up dialog.
    void setUpPrinter(QWidget* parent);

private:
    ErrorReporter& m_reporter;
    QPrinter m_printer;
    PrintJob m_job{m_printer};
    bool m_collecting = false;
};

} // namespace velarin::ui

#include "ui/printing/IdeaPrinting.h"

#include "core/shell/ErrorReporter.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

namespace velarin::ui {

bool IdeaPrinting::print(const PrintedIdea& idea, const QString& printedOn)
{
    const QString problem = m_job.print(idea, printedOn);
    if (!problem.isEmpty()) {
        m_reporter.reportError(QStringLiteral("Erreur d'impression: ") + problem, true);
        return false;
    }
    if (!m_collecting)
        m_job.end();
    return true;
}

void IdeaPrinting::setCollecting(bool collecting)
{
    m_collecting = collecting;
    if (!collecting)
        m_job.end();
}

void IdeaPrinting::setUpPrinter(QWidget* parent)
{
    // The choice (a printer or a PDF file, the paper) holds for the next prints.
    QPrintDialog dialog(&m_printer, parent);
    dialog.setWindowTitle(QStringLiteral("Configurer l'imprimante"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The dialog sets the printer up; nothing is printed when it closes.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    dialog.exec();
}

} // namespace velarin::ui

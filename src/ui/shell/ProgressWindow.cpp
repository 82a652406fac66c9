/*
 * A small fixed-width dialog with a centred label and one "Annuler" button lets a caller stop a
 * long operation. start() clears the cancel flag and sets the text, and reject(), reached by the
 * button or by Escape, sets the flag and hides the window. A caller polls cancelled() between
 * steps.
 */
#include "ui/shell/ProgressWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

ProgressWindow::ProgressWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("PtiMsg"));
    // Above a modal dialog (a search started from one), "Annuler" must still answer.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Velarin"));
    m_label = new QLabel(QStringLiteral("Opération en cours"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setAlignment(Qt::AlignCenter);
    auto* button = new QPushButton(QStringLiteral("Annuler"), this);
    button->setObjectName(QStringLiteral("Command1"));
    connect(button, &QPushButton::clicked, this, &ProgressWindow::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(button, 0, Qt::AlignCenter);
    setFixedWidth(300);
}

void ProgressWindow::start(const QString& text)
{
    m_cancelled = false;
    m_label->setText(text);
}

void ProgressWindow::setText(const QString& text) { m_label->setText(text); }

void ProgressWindow::reject()
{
    // The flag stays set until the next start(), so a caller that polls after the window has gone
    // still sees the cancel.
    m_cancelled = true;
    hide();
}

} // namespace velarin::ui

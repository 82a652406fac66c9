/*
 * A fixed-size modal dialog with a prompt, one line edit and Continuer/Annuler buttons. The prompt
 * shows today's date from the Clock it is given as an example, and the prompt is rebuilt on every
 * paint. ask builds the dialog, preselects the proposed text so that typing replaces it, and
 * returns the typed text only when the dialog is accepted.
 */
#include "ui/search/DateFilterDialog.h"

#include "core/shell/DateFormats.h"
#include "ui/keys/DialogControls.h"
#include "ui/shell/WindowUtils.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

DateFilterDialog::DateFilterDialog(const Clock& clock, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_clock(clock)
{
    setObjectName(QStringLiteral("RechDate"));
    setWindowTitle(QStringLiteral("Date"));
    setModal(true);
    m_prompt = named(new QLabel(this), QStringLiteral("Label1"));
    m_date = named(new QLineEdit(this), QStringLiteral("Text1"));
    writePrompt();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* go = named(new QPushButton(QStringLiteral("&Continuer"), this), QStringLiteral("CmdContinuer"));
    go->setDefault(true);
    buttons->addButton(go, QDialogButtonBox::AcceptRole);
    buttons->addButton(named(new QPushButton(QStringLiteral("Annuler"), this), QStringLiteral("CmdAnnuler")),
                       QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_date);
    layout->addWidget(buttons);
    // SetFixedSize makes the dialog take its layout's size hint, so a longer prompt widens it and
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DateFilterDialog::writePrompt()
{
    // The date is read from the clock on each call, not once at construction.
    const QString text = QStringLiteral("Entrez la date\n(exemple: ") + formatShortDate(m_clock.now()) + QLatin1Char(')');
    // writePrompt runs on every paint, so the label is set only when the date text really differs.
    if (m_prompt->text() != text)
        m_prompt->setText(text);
}

void DateFilterDialog::paintEvent(QPaintEvent* event)
{
    writePrompt(); // today may have changed while the dialog was open
    QDialog::paintEvent(event);
}

void DateFilterDialog::setDateText(const QString& text)
{
    m_date->setText(text);
    // Selecting everything lets the first keystroke replace the proposed date.
    m_date->selectAll();
}

QString DateFilterDialog::dateText() const
{
    return m_date->text();
}

std::optional<QString> DateFilterDialog::ask(const QString& caption, const QString& proposed, const Clock& clock,
                                             QWidget* parent)
{
    DateFilterDialog dialog(clock, parent);
    dialog.setWindowTitle(caption);
    dialog.setDateText(proposed);
    // The size is settled before centring, so centerForm works from the final geometry.
    dialog.adjustSize();
    centerForm(&dialog);
    // Any result other than Accepted, Escape included, gives no text.
    if (showModal(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.dateText();
}

} // namespace velarin::ui

/*
 * Builds the "FileForm" dialog and runs it through PlanFileChooser. The list shows the base
 * directory's files that match a pattern, and picking a row puts the chooser's name for that file
 * in the box. "&Continuer" or a double-click asks the chooser to judge the typed name. An accepted
 * path closes the dialog with the choice; a new pattern or the default list refills the list and
 * the box. choose runs this modally and returns an empty choice when the dialog is not accepted.
 */
#include "ui/plans/PlanFileDialog.h"

#include "ui/keys/DialogControls.h"
#include "ui/shell/WindowUtils.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

PlanFileDialog::PlanFileDialog(const QString& baseDirectory, const QString& caption,
                               Interaction& ui, QWidget* parent)
    : QDialog(parent), m_chooser(baseDirectory, caption, ui)
{
    setObjectName(QStringLiteral("FileForm"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Désigner un fichier") : caption);
    auto* layout = new QVBoxLayout(this);
    m_name = named(new QLineEdit(this), QStringLiteral("Designation"));
    auto* nameLabel = new QLabel(QStringLiteral("&Désignation:"), this);
    // The buddy makes the label's Alt shortcut move the focus to the name box.
    nameLabel->setBuddy(m_name);
    m_files = named(new QListWidget(this), QStringLiteral("Fichier"));
    auto* filesLabel = new QLabel(QStringLiteral("&Fichier:"), this);
    filesLabel->setBuddy(m_files);
    auto* buttons = new QDialogButtonBox(this);
    auto* go = named(new QPushButton(QStringLiteral("&Continuer"), this), QStringLiteral("CmdContinuer"));
    // Being the default button, it makes Enter in the name box confirm.
    go->setDefault(true);
    buttons->addButton(go, QDialogButtonBox::AcceptRole);
    buttons->addButton(named(new QPushButton(QStringLiteral("Annuler"), this), QStringLiteral("CmdAnnuler")),
                       QDialogButtonBox::RejectRole);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);
    layout->addWidget(filesLabel);
    layout->addWidget(m_files);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &PlanFileDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_files, &QListWidget::currentRowChanged, this, &PlanFileDialog::chooseFile);
    connect(m_files, &QListWidget::itemDoubleClicked, this, &PlanFileDialog::confirm);
    // The list is filled before the box is set. Signals are blocked during the fill, so the box
    // starts with the pattern's name rather than a file's.
    fillList(PlanFileChooser::kPattern);
    m_name->setText(m_chooser.nameForPattern());
}

void PlanFileDialog::fillList(const QString& pattern)
{
    // Blocked while rebuilding, so that clearing and refilling never call chooseFile and overwrite
    // the name the caller sets next.
    m_files->blockSignals(true);
    m_files->clear();
    // Only plain files, sorted by name. A missing directory gives an empty list.
    m_files->addItems(QDir(m_chooser.directory()).entryList({pattern}, QDir::Files, QDir::Name));
    m_files->blockSignals(false);
}

void PlanFileDialog::chooseFile(int row)
{
    // The row is -1 when nothing is current; the box is then left as it is.
    if (row >= 0)
        m_name->setText(m_chooser.nameForFile(m_files->item(row)->text()));
}

void PlanFileDialog::confirm()
{
    const PlanFileChooser::Result result = m_chooser.confirm(m_name->text());
    switch (result.outcome) {
    case PlanFileChooser::Outcome::Accepted:
        // The box shows the accepted path before the dialog closes.
        m_name->setText(result.path);
        m_choice = {result.path, result.replaceConfirmed};
        accept();
        return;
    case PlanFileChooser::Outcome::NewPattern:
        fillList(result.pattern);
        m_name->setText(m_chooser.nameForPattern(result.pattern));
        // Selected so that typing replaces the suggested name.
        m_name->selectAll();
        return;
    case PlanFileChooser::Outcome::ShowList:
        fillList(PlanFileChooser::kPattern);
        m_name->setText(m_chooser.nameForPattern());
        m_name->selectAll();
        return;
    case PlanFileChooser::Outcome::Refused:
        // The dialog stays open with the typed name, for the person to change.
        return;
    }
}

PlanFileChoice PlanFileDialog::choose(const QString& baseDirectory, const QString& caption,
                                      Interaction& ui, QWidget* parent)
{
    PlanFileDialog dialog(baseDirectory, caption, ui, parent);
    // Any result but acceptance, including closing the window, gives the empty choice.
    if (showModal(&dialog) != QDialog::Accepted)
        return {};
    return dialog.choice();
}

} // namespace velarin::ui

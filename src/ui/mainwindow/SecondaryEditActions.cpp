/*
 * Builds and drives a secondary window's edit entries. The constructor adds six actions to the
 * menu, taking their captions and the size limit from secondaryEditEntries, gives cut, copy, paste
 * and delete their standard keys, and connects each action to run(). update() enables the entries
 * from the control's text and selection, the clipboard and the read-only flag, and runs whenever
 * the menu opens. The object is the menu's child and owns the control.
 */
#include "ui/mainwindow/SecondaryEditActions.h"

#include <QAction>
#include <QMenu>

namespace velarin::ui {

namespace {

QKeySequence shortcut(int code)
{
    switch (code) {
    case EditCommand::Cut:
        return QKeySequence(Qt::CTRL | Qt::Key_X);
    case EditCommand::Copy:
        return QKeySequence(Qt::CTRL | Qt::Key_C);
    case EditCommand::Paste:
        return QKeySequence(Qt::CTRL | Qt::Key_V);
    case EditCommand::Delete:
        return QKeySequence(Qt::Key_Delete);
    default:
        return {};
    }
}

} // namespace

SecondaryEditActions::SecondaryEditActions(QMenu* menu, std::unique_ptr<EditControl> control,
                                           SecondaryEditWindow window, const Services& services)
    : QObject(menu), m_control(std::move(control)), m_s(services)
{
    const SecondaryEditEntries entries = secondaryEditEntries(window);
    m_maxLength = entries.maxLength;
    for (int code = 0; code < int(m_entries.size()); ++code) {
        QAction* a = menu->addAction(entries.captions[size_t(code)], shortcut(code));
        a->setObjectName(QStringLiteral("MnuEdit%1").arg(code));
        // An empty caption hides the entry, but the action is still created and stored, so
        // entry(code) is never null for codes 0 to 5.
        a->setVisible(!a->text().isEmpty());
        // The keys act in the window that has the menu, not in the others.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, [this, code] { run(code); });
        m_entries[size_t(code)] = a;
    }
    connect(menu, &QMenu::aboutToShow, this, &SecondaryEditActions::update);
}

SecondaryEditActions::~SecondaryEditActions() = default;

void SecondaryEditActions::update()
{
    const ClipboardContent clip = m_s.clipboard.content();
    SecondaryEditInputs in;
    in.selectionEmpty = m_control->selectedText().isEmpty();
    in.textEmpty = m_control->text().isEmpty();
    in.clipboardHasText = !clip.text.isEmpty();
    in.clipboardHasLink = !clip.link.isEmpty();
    in.readOnly = m_s.readOnly;
    const std::array<bool, 6> offered = secondaryEditMenu(in);
    for (size_t code = 0; code < m_entries.size(); ++code)
        m_entries[code]->setEnabled(offered[code]);
}

void SecondaryEditActions::run(int code)
{
    // A key acts only where the opened menu would offer the entry.
    update();
    if (!entry(code)->isEnabled())
        return;
    // Copy changes nothing, so beforeChange is skipped for it; an unset beforeChange is skipped as
    // well.
    if (code != EditCommand::Copy && beforeChange)
        beforeChange();
    EditCommand::run(*m_control, m_s.clipboard, code, m_maxLength, m_s.ui);
}

} // namespace velarin::ui

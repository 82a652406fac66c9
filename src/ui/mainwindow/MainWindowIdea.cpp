// The shown idea in the main window: its boxes, the lock box, the protection
// list, and the keys that the idea refuses.
#include "ui/mainwindow/MainWindow.h"

#include "ui/richtext/RichTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace velarin::ui {

namespace {

// Keys that type, erase or break a line; moving the cursor or copying is
// always allowed, even in an idea that cannot be edited.
bool changesText(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        return true;
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString typed = event->text();
    return !typed.isEmpty() && typed.at(0).isPrint();
}

} // namespace

void MainWindow::connectIdeaControls()
{
    for (RichTextBox* box : {m_title, m_text}) {
        connect(box, &QTextEdit::textChanged, this, [this, box] {
            if (!m_showingIdea)
                m_host->contentChanged(box == m_title);
        });
    }
    connect(m_protection, &QComboBox::activated, this, &MainWindow::protectionChosen);
}

bool MainWindow::refusesKey(RichTextBox* box, QKeyEvent* event)
{
    if (!changesText(event) || (box == m_title && event->key() == Qt::Key_Tab))
        return false;
    return !m_host->keystroke(box == m_title);
}

void MainWindow::showIdeaContent(const QString& titleRtf, const QString& textRtf, const QColor& background)
{
    m_showingIdea = true;
    m_title->setRtf(titleRtf);
    m_text->setRtf(textRtf);
    m_title->setBackColor(background);
    m_text->setBackColor(background);
    m_showingIdea = false;
    clearUndo();
}

void MainWindow::showLock(bool checked)
{
    const QSignalBlocker quiet(m_lock);
    m_lock->setChecked(checked);
}

bool MainWindow::lockChecked() const { return m_lock->isChecked(); }

void MainWindow::showProtectionLevels(const QStringList& names, int index, bool enabled)
{
    const QSignalBlocker quiet(m_protection);
    if (m_protection->count() != names.size() || m_protection->property("levels").toStringList() != names) {
        m_protection->clear();
        m_protection->addItems(names);
        m_protection->setProperty("levels", names);
    }
    // Typed keys choose nothing: the list is only a list once it has levels.
    m_protection->setEditable(index < 0);
    m_protection->setCurrentIndex(index);
    if (index < 0)
        m_protection->setEditText(QStringLiteral("ND"));
    m_protection->setEnabled(enabled);
}

} // namespace velarin::ui

/*
 * Implements the core's Interaction calls with Qt: message boxes centred on the parent window, a
 * wait cursor with an optional status window, the cancellable progress window and the file
 * dialogs. While holds are active, boxes whose only button is OK are queued. showHeldNotices()
 * shows them once the hold count is back to zero, and every other box shows at once.
 */
#include "ui/shell/QtInteraction.h"

#include "core/shell/EventYield.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/ProgressWindow.h"
#include "ui/shell/StatusWindow.h"

#include <QApplication>
#include <QFileDialog>

namespace velarin::ui {

QtInteraction::QtInteraction()
    : m_status(std::make_unique<StatusWindow>()), m_progress(std::make_unique<ProgressWindow>())
{
}

QtInteraction::~QtInteraction() = default;

int QtInteraction::showMessage(const QString& text, int flags, const QString& title)
{
    // A held notice answers OK at once, as if the person had pressed it, so the core carries on
    // without waiting for a box.
    if (m_holds > 0 && (flags & Msg::kButtonMask) == Msg::Ok) {
        m_held.push_back({text, flags, title});
        return Msg::AnswerOk;
    }
    return execMessageBox(m_parent, text, flags, title);
}

void QtInteraction::showHeldNotices()
{
    if (m_holds > 0)
        return;
    // The queue moves into a local copy first, so a notice pushed while one of these boxes runs
    // its event loop cannot disturb the iteration and waits for a later call.
    const std::vector<Notice> held = std::exchange(m_held, {});
    for (const Notice& notice : held)
        execMessageBox(m_parent, notice.text, notice.flags, notice.title);
}

void QtInteraction::beep() { QApplication::beep(); }

void QtInteraction::showBusy(const QString& statusText)
{
    if (!statusText.isEmpty()) {
        m_status->setText(statusText);
        m_status->show();
        m_status->repaint();
    }
    // The override cursor is pushed only once however often showBusy is called, which matches the
    // single restore in restoreCursor().
    if (!m_cursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
}

void QtInteraction::hideBusy()
{
    restoreCursor();
    m_status->hide();
}

void QtInteraction::restoreCursor()
{
    if (!m_cursorSet)
        return;
    QApplication::restoreOverrideCursor();
    m_cursorSet = false;
}

void QtInteraction::showProgress(const QString& text)
{
    m_progress->start(text);
    m_progress->adjustSize();
    m_progress->show();
    m_progress->repaint();
}

void QtInteraction::setProgressText(const QString& text) { m_progress->setText(text); }

bool QtInteraction::progressCancelled() { return m_progress->cancelled(); }

void QtInteraction::hideProgress() { m_progress->hide(); }

void QtInteraction::yieldOnce() { velarin::yieldOnce(); }

QString QtInteraction::chooseFile(const QString& caption, const QString& directory,
                                  const QString& filter, bool forSaving)
{
    return forSaving ? QFileDialog::getSaveFileName(m_parent, caption, directory, filter)
                     : QFileDialog::getOpenFileName(m_parent, caption, directory, filter);
}

} // namespace velarin::ui

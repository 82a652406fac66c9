/*
 * Answers modal dialogs by polling the active modal widget every 10 ms from a timer, which fires
 * inside a dialog's own event loop while the code under test waits on it. poll() matches the
 * showing dialog against the front step. answer() pops that step, records the dialog in m_answered
 * and runs the step on a later zero-delay timer. The other paths fail the test and close the
 * dialog or clear the steps: a dialog no step matches once it has shown for m_limit, a step still
 * waiting m_limit after construction or after the last answer, and an answered dialog still
 * visible m_limit later. m_waiting, m_stray and m_straySince carry those clocks from one poll to
 * the next.
 */
#include "ModalAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <algorithm>

namespace velarin::test {

namespace {

// Dialogs are noticed at most about this long after they become the active modal widget, and every
// limit check happens at this granularity.
constexpr int kPollMilliseconds = 10;

// For example, a dialog named "Autre" with an empty window title gives « Autre » (), the form that
// the failure messages in the tests expect.
std::string describe(const QDialog& dialog)
{
    return QStringLiteral("« %1 » (%2)").arg(dialog.objectName(), dialog.windowTitle()).toStdString();
}

} // namespace

// The timeout connection uses m_context as its context object, so it is dropped when m_context is
// destroyed.
ModalAnswers::ModalAnswers(std::deque<ModalStep> steps, qint64 limitMilliseconds)
    : m_steps(std::move(steps)), m_limit(limitMilliseconds)
{
    // The first step's limit counts from construction.
    m_waiting.start();
    QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { poll(); });
    m_timer.start(kPollMilliseconds);
}

ModalAnswers::~ModalAnswers()
{
    // Steps already cleared by a time-out in poll() do not fail a second time here.
    if (!m_steps.empty())
        ADD_FAILURE() << "no dialog " << expected().toStdString() << " showed";
}

// Reads the front step, so it may only be called while steps remain; each caller checks for that
// first.
QString ModalAnswers::expected() const
{
    const QString& name = m_steps.front().objectName;
    return name.isEmpty() ? QStringLiteral("(any)") : name;
}

bool ModalAnswers::answered(const QDialog* dialog) const
{
    return std::any_of(m_answered.begin(), m_answered.end(), [dialog](const Answered& a) { return a.dialog == dialog; });
}

void ModalAnswers::poll()
{
    closeOverdueDialogs();
    // An active modal widget that is not a QDialog casts to null and is handled as no dialog at
    // all.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A dialog already answered but still open is neither answered again nor treated as stray;
    // closeOverdueDialogs decides its fate.
    if (dialog && answered(dialog))
        dialog = nullptr;
    if (dialog && !m_steps.empty()
        && (m_steps.front().objectName.isEmpty() || m_steps.front().objectName == dialog->objectName())) {
        answer(*dialog);
        return;
    }
    if (dialog)
        closeStrayDialog(*dialog);
    else if (!m_steps.empty() && m_waiting.hasExpired(m_limit)) {
        ADD_FAILURE() << "no dialog " << expected().toStdString() << " showed within " << m_limit << " ms";
        // Clearing stops the same failure on every later poll and keeps the destructor from
        // reporting it again.
        m_steps.clear();
    }
}

void ModalAnswers::answer(QDialog& dialog)
{
    // The callable is moved out before pop_front(), which destroys the step that holds it.
    std::function<void(QDialog&)> step = std::move(m_steps.front().answer);
    m_steps.pop_front();
    m_answered.push_back({&dialog, {}});
    m_answered.back().since.start();
    // The next step gets a full m_limit, counted from this answer.
    m_waiting.restart();
    // Once closed, the same dialog may show again for the next step.
    QObject::connect(&dialog, &QDialog::finished, &m_context, [this, d = &dialog] {
        // Removes this dialog's entry together with any entry whose dialog was already destroyed;
        // each answer adds one more such connection.
        std::erase_if(m_answered, [d](const Answered& a) { return a.dialog == d || a.dialog.isNull(); });
    });
    // Later, so that this poll ends: an answer that opens a dialog of its own
    // waits there for the next poll.
    QTimer::singleShot(0, &m_context, [step, target = QPointer<QDialog>(&dialog)] {
        if (target)
            step(*target);
    });
}

void ModalAnswers::closeOverdueDialogs()
{
    // reject() emits finished, whose handler erases entries from m_answered, so the overdue
    // dialogs are gathered into a separate vector before any is closed.
    std::vector<QPointer<QDialog>> overdue;
    for (const Answered& a : m_answered)
        if (a.dialog && a.dialog->isVisible() && a.since.hasExpired(m_limit))
            overdue.push_back(a.dialog);
    for (const QPointer<QDialog>& dialog : overdue) { // closing one changes the list
        if (!dialog)
            continue;
        ADD_FAILURE() << "the dialog " << describe(*dialog) << " stayed open after its answer";
        dialog->reject();
    }
}

void ModalAnswers::closeStrayDialog(QDialog& dialog)
{
    // The first poll that sees a new unmatched dialog only starts its clock. It is failed and
    // rejected on the first poll after m_limit has passed with the same dialog still showing.
    if (m_stray != &dialog) {
        m_stray = &dialog;
        m_straySince.start();
        return;
    }
    if (!m_straySince.hasExpired(m_limit))
        return;
    ADD_FAILURE() << "the dialog " << describe(dialog) << " was not expected"
                  << (m_steps.empty() ? std::string() : "; waiting for " + expected().toStdString());
    m_steps.clear(); // the test went another way: its later dialogs are not answered
    // Resetting means a dialog that shows later starts its own clock.
    m_stray = nullptr;
    dialog.reject();
}

// Runs when the step answers its dialog, not when the step is built, so captions must still exist
// then. Every button's text is appended in the box's order. If several buttons have the caption,
// the last one found is clicked.
ModalStep pressOnBox(const QString& caption, QStringList* captions)
{
    return [caption, captions](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (!box) {
            ADD_FAILURE() << "a message box was expected, not " << describe(dialog);
            dialog.reject();
            return;
        }
        QAbstractButton* pressed = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            if (captions)
                *captions << b->text();
            if (b->text() == caption)
                pressed = b;
        }
        if (pressed)
            pressed->click();
        else
            box->reject();
    };
}

} // namespace velarin::test

#pragma once
// Answers the modal dialogs that the code under test opens and waits on.  Each
// step answers one dialog, in order, as soon as it shows (it runs inside the
// dialog's own event loop).  Nothing can block a test until CTest's time-out:
// a step whose dialog does not show in time, a dialog that no step expects and
// a dialog still open a while after its answer fail the test and are closed.
#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <concepts>
#include <deque>
#include <functional>
#include <vector>

namespace velarin::test {

struct ModalStep {
    // Answers the next dialog, whatever its name.
    template <std::invocable<QDialog&> Answer>
    ModalStep(Answer a) : answer(std::move(a))
    {
    }
    // Answers the next dialog of this objectName; a dialog of another name is not its own.
    template <std::invocable<QDialog&> Answer>
    ModalStep(QString name, Answer a) : objectName(std::move(name)), answer(std::move(a))
    {
    }

    QString objectName; // empty: any dialog
    std::function<void(QDialog&)> answer;
};

class ModalAnswers {
public:
    using Step = ModalStep;
    // How long a dialog may take to show, or to close after its answer.
    static constexpr qint64 kLimitMilliseconds = 10000;

    explicit ModalAnswers(std::deque<ModalStep> steps, qint64 limitMilliseconds = kLimitMilliseconds);
    // Fails the test when some step found no dialog.
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    bool done() const { return m_steps.empty(); }

private:
    struct Answered {
        QPointer<QDialog> dialog;
        QElapsedTimer since;
    };

    void poll();
    void answer(QDialog& dialog);
    void closeOverdueDialogs();
    void closeStrayDialog(QDialog& dialog);
    bool answered(const QDialog* dialog) const;
    QString expected() const;

    std::deque<ModalStep> m_steps;
    qint64 m_limit;
    QElapsedTimer m_waiting; // since the last answer
    std::vector<Answered> m_answered;
    QPointer<QDialog> m_stray; // the dialog showing that no step answers
    QElapsedTimer m_straySince;
    QObject m_context; // runs the answers after the poll that found their dialog
    QTimer m_timer;
};

// Answers the next message box: records the captions of its buttons, then
// presses the button with this caption (the box is cancelled when none has it).
ModalStep pressOnBox(const QString& caption, QStringList* captions = nullptr);

} // namespace velarin::test

#pragma once
// The one channel through which the core talks to the person: message boxes,
// the busy state, the cancellable progress window and file choice.  The windows
// implement it with Qt dialogs, the command-line program on the terminal, and the
// tests with queued answers (tests/support/ScriptedInteraction.h).
#include <QString>
#include <QStringList>

namespace velarin {

// Flags and answers of a message box, with the values the program has always used.
namespace Msg {
// Buttons
constexpr int Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4,
              RetryCancel = 5;
// Icons
constexpr int Stop = 16, Question = 32, Exclamation = 48;
constexpr int SecondButtonDefault = 256;
// Answers
constexpr int AnswerOk = 1, AnswerCancel = 2, AnswerAbort = 3, AnswerRetry = 4, AnswerIgnore = 5,
              AnswerYes = 6, AnswerNo = 7;
constexpr int kButtonMask = 0x0f;
constexpr int kIconMask = 0x70;
} // namespace Msg

inline const QString kAppTitle = QStringLiteral("Velarin");

class Interaction {
public:
    virtual ~Interaction() = default;

    // A modal message box; returns one of Msg::Answer.
    virtual int showMessage(const QString& text, int flags, const QString& title) = 0;
    // The system beep (the caller decides whether it is audible).
    virtual void beep() = 0;
    // The hourglass for the whole program, with an optional status line.
    virtual void showBusy(const QString& statusText) = 0;
    virtual void hideBusy() = 0;
    // Back to the ordinary mouse cursor, leaving the status line as it is.
    virtual void restoreCursor() = 0;
    // The small "Opération en cours" window with its "Annuler" button.
    virtual void showProgress(const QString& text) = 0;
    virtual void setProgressText(const QString& text) = 0;
    virtual bool progressCancelled() = 0;
    virtual void hideProgress() = 0;
    // Lets pending events run once.
    virtual void yieldOnce() = 0;
    // Asks for a file to open (or to save when forSaving); empty when cancelled.
    virtual QString chooseFile(const QString& caption, const QString& directory,
                               const QString& filter, bool forSaving) = 0;
};

} // namespace velarin

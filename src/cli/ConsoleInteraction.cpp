/*
 * Prints each message as one line on stderr and returns at once the declining answer: Cancel where
 * it is offered, otherwise No, Abort for abort/retry/ignore, and OK for the rest.
 */
#include "cli/ConsoleInteraction.h"

#include "cli/CliCommands.h"

namespace velarin::cli {

int ConsoleInteraction::showMessage(const QString& text, int flags, const QString&)
{
    QString oneLine = text;
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    err() << "velarin-cli: " << oneLine << '\n';
    err().flush();
    switch (flags & Msg::kButtonMask) {
    case Msg::OkCancel:
    case Msg::RetryCancel:
    case Msg::YesNoCancel: return Msg::AnswerCancel;
    case Msg::YesNo: return Msg::AnswerNo;
    case Msg::AbortRetryIgnore: return Msg::AnswerAbort;
    default: return Msg::AnswerOk;
    }
}

} // namespace velarin::cli

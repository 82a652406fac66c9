/*
 * Maps the platform's message-box flag values onto a QMessageBox with French captions and turns
 * the click back into a Msg answer. messageButtons chooses the buttons from the button bits of
 * flags. execMessageBox adds them in that order, so a button's place on the box equals its place
 * in the list. That place is how the clicked button becomes its answer again.
 */
#include "ui/shell/MessageBox.h"

#include "core/shell/Interaction.h"

#include <QMessageBox>
#include <QPushButton>

namespace velarin::ui {

QList<MessageButton> messageButtons(int flags)
{
    const MessageButton ok{QStringLiteral("OK"), Msg::AnswerOk};
    const MessageButton cancel{QStringLiteral("Annuler"), Msg::AnswerCancel};
    const MessageButton yes{QStringLiteral("Oui"), Msg::AnswerYes};
    const MessageButton no{QStringLiteral("Non"), Msg::AnswerNo};
    const MessageButton retry{QStringLiteral("Réessayer"), Msg::AnswerRetry};
    // Only the button bits count; a value outside the cases gives the single OK button.
    switch (flags & Msg::kButtonMask) {
    case Msg::OkCancel: return {ok, cancel};
    case Msg::AbortRetryIgnore:
        return {{QStringLiteral("Abandonner"), Msg::AnswerAbort}, retry,
                {QStringLiteral("Ignorer"), Msg::AnswerIgnore}};
    case Msg::YesNoCancel: return {yes, no, cancel};
    case Msg::YesNo: return {yes, no};
    case Msg::RetryCancel: return {retry, cancel};
    default: return {ok};
    }
}

namespace {

QMessageBox::Icon iconOf(int flags)
{
    switch (flags & Msg::kIconMask) {
    case Msg::Stop: return QMessageBox::Critical;
    case Msg::Question: return QMessageBox::Question;
    case Msg::Exclamation: return QMessageBox::Warning;
    default: return QMessageBox::NoIcon;
    }
}

int escapeAnswer(const QList<MessageButton>& buttons)
{
    // Cancel is looked for before No, so Escape answers Cancel for YesNoCancel and No for YesNo.
    for (int wanted : {Msg::AnswerCancel, Msg::AnswerNo}) {
        for (const auto& b : buttons)
            if (b.answer == wanted)
                return wanted;
    }
    // With neither Cancel nor No, one button (OK) is its own escape answer; with several, as for
    // Abort/Retry/Ignore, Cancel is returned though no button carries it, so no escape button gets
    // set.
    return buttons.size() == 1 ? buttons.first().answer : Msg::AnswerCancel;
}

} // namespace

int execMessageBox(QWidget* parent, const QString& text, int flags, const QString& title)
{
    QMessageBox box(iconOf(flags), title, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    // SQL, paths and clipboard text may hold "<": the text is never markup.
    box.setTextFormat(Qt::PlainText);
    const QList<MessageButton> buttons = messageButtons(flags);
    QList<QPushButton*> pushButtons;
    for (const auto& b : buttons)
        pushButtons << box.addButton(b.caption, QMessageBox::AcceptRole);
    // SecondButtonDefault is honoured only when a second button exists; otherwise the first button
    // is the default.
    const int defaultIndex = (flags & Msg::SecondButtonDefault) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(pushButtons.at(defaultIndex));
    const int escape = escapeAnswer(buttons);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i].answer == escape)
            box.setEscapeButton(pushButtons[i]);
    box.exec();
    const int index = static_cast<int>(pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    // When no listed button was clicked (index -1), the escape answer is returned.
    return index >= 0 ? buttons[index].answer : escape;
}

} // namespace velarin::ui

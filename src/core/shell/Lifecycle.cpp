#include "core/shell/Lifecycle.h"

#include "core/shell/DateFormats.h"

namespace velarin {

bool Lifecycle::agreeToLoseShownIdea()
{
    return m_session.reporter().showMessage(
               QStringLiteral("L'idée courante n'a pu être sauvegardée : ce qui a été saisi depuis la dernière "
                              "sauvegarde sera perdu. Continuer tout de même ?"),
               Msg::YesNo | Msg::Exclamation | Msg::SecondButtonDefault)
           == Msg::AnswerYes;
}

bool Lifecycle::endSessionWork()
{
    if (!m_views.saveShownIdea() && !agreeToLoseShownIdea())
        return false;
    m_views.saveOpenOutline();
    // Prints collected for one job come out before the base or the program goes.
    m_views.endPrintJob();
    // Stored as the negation of "complete": -1 for simplified menus, " 0" for complete.
    const AppSettings& settings = m_session.settings();
    settings.writeProfileValue(ProfileKeys::MenusComplets.key,
                               m_session.state.menusComplete ? QStringLiteral(" 0")
                                                             : QStringLiteral("-1"));
    settings.setProfileText(ProfileKeys::DerniereSession, formatDisplayDate(m_session.now()));
    return true;
}

bool Lifecycle::quitApplication()
{
    m_session.status().endBusy();
    if (m_session.state.starting)
        return true;
    const int answer = m_session.reporter().showMessage(
        QStringLiteral("Quitter Velarin?"), Msg::OkCancel | Msg::Question | Msg::SecondButtonDefault);
    if (answer != Msg::AnswerOk || !endSessionWork())
        return false;
    m_views.closeBase();
    m_views.removeQueryMenus();
    return true;
}

bool Lifecycle::closeBoxPressed()
{
    // Closing the window ends at once, without a question; what the person
    // typed since the last save is kept all the same.
    m_session.state.starting = true;
    if (!endSessionWork()) {
        m_session.state.starting = false;
        return false;
    }
    m_views.closeBase();
    return quitApplication();
}

Lifecycle::ErrorAction Lifecycle::handleGlobalError(const QString& errorText)
{
    m_session.status().endCancellable();
    const int answer = m_session.reporter().showMessage(
        QStringLiteral("Erreur globale: ") + errorText, Msg::RetryCancel | Msg::Exclamation);
    if (answer == Msg::AnswerCancel && quitApplication())
        return ErrorAction::Quit;
    m_session.state.starting = false;
    return ErrorAction::Resume;
}

} // namespace velarin

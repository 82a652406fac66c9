/*
 * Carries out one server command text at a time and turns its outcome into a ServerAnswer. execute
 * logs the text, then refuses in this order: a command already running, an open modal window or a
 * busy session (answered Busy), text over kMaxCommandBytes, an unknown word, and no open base.
 * Only then does run dispatch on the verb to reach, the clipboard actions, copyField or pasteField
 * through IdeaFields, or send. m_running brackets the run, and database errors become a Refused
 * answer whose report repeats the message.
 */
#include "core/dde/ServerCommands.h"

#include "core/dde/DocumentPathRule.h"
#include "core/dde/ServerHost.h"
#include "core/dde/ServerLog.h"
#include "core/ideas/IdGenerator.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/shell/Session.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin {

namespace {

ServerAnswer accepted() { return {ServerAnswer::Accepted, {}, {}}; }
ServerAnswer refused(const QString& message) { return {ServerAnswer::Refused, message, {}}; }
// The caller builds the message even when ok is true; it is used only on refusal.
ServerAnswer acceptedWhen(bool ok, const QString& message) { return ok ? accepted() : refused(message); }

// What the log keeps of a command: an over-long one is cut.
QString logEntry(const QString& text)
{
    constexpr int kShown = 200;
    // The cut counts UTF-16 units, so a 500-character command is logged as its first 200
    // characters followed by an ellipsis.
    return text.size() > kShown ? text.left(kShown) + QStringLiteral("…") : text;
}

} // namespace

ServerCommands::ServerCommands(IdeaWorkspace& ws, ServerHost& host, ServerLog& log)
    : m_ws(ws), m_host(host), m_log(log), m_fields(ws, host)
{
}

ServerAnswer ServerCommands::execute(const QString& text)
{
    // Every text is logged before any check, so refused and busy commands appear in the log too.
    m_log.add(logEntry(text));
    if (m_running || m_host.modalWindowOpen() || m_ws.session().status().busy())
        return {ServerAnswer::Busy, kBusyMessage, {}};
    // The limit counts UTF-8 bytes, so each accented letter counts two: a text of 3000 "é" is 6000
    // bytes and is refused.
    if (text.toUtf8().size() > kMaxCommandBytes)
        return refused(QStringLiteral("Commande trop longue : %1 octets au plus.").arg(kMaxCommandBytes));
    const std::optional<ServerCommand> command = parseServerCommand(text);
    if (!command)
        return refused(QStringLiteral("Commande inconnue : ") + serverCommandWord(text));
    if (!m_ws.base().isOpen())
        return refused(QStringLiteral("Aucune base d'idées n'est ouverte."));
    // The flag is set only after every check has passed, so running() is true only while run
    // executes, and a nested execute meanwhile gets Busy.
    m_running = true;
    ServerAnswer answer;
    try {
        answer = run(*command);
    } catch (const DbError& e) {
        answer = failure(e.number());
    } catch (const std::exception&) {
        answer = failure(DbErr::kGeneric);
    }
    m_running = false;
    return answer;
}

ServerAnswer ServerCommands::failure(int number)
{
    m_log.add(QStringLiteral("Erreur exécution: ") + QString::number(number));
    const QString report =
        QStringLiteral("Erreur pendant l'exécution d'une procédure serveur.\r\n") + QString::number(number);
    // The same text goes out as the message and as the report, so the person also sees it after
    // the other program has its answer.
    return {ServerAnswer::Refused, report, report};
}

ServerAnswer ServerCommands::run(const ServerCommand& command)
{
    switch (command.verb) {
    case ServerVerb::Reach:
        return reach(command.argument);
    case ServerVerb::CopyIdea:
        m_ws.readWindows();
        // The title and the text are joined by CRLF into one plain-text clipboard entry.
        m_host.putClipboardText(m_host.shownTitle() + QStringLiteral("\r\n") + m_host.shownText());
        return accepted();
    case ServerVerb::CopyAll:
        m_host.copyShownIdea();
        return accepted();
    case ServerVerb::CopyField:
        return copyField(command.argument);
    case ServerVerb::PasteField:
        return pasteField(command.argument);
    default:
        // SendIdea, SendPlan and SendList all arrive here.
        return send(command);
    }
}

ServerAnswer ServerCommands::reach(const QString& identifier)
{
    if (!IdGenerator::isWellFormed(identifier))
        return refused(QStringLiteral("Identificateur invalide : ") + identifier);
    // The identifier is compared upper-cased, so "1a2b" reaches idea "1A2B".
    const QString id = identifier.toUpper();
    // changeIdea returning true is not enough: the current identifier must also equal id
    // afterwards for the command to count as reached.
    const bool reached = m_ws.changeIdea(id) && m_ws.currentIdentifier() == id;
    if (reached)
        m_host.bringUpMainWindow();
    return acceptedWhen(reached, QStringLiteral("Idée introuvable : ") + id);
}

ServerAnswer ServerCommands::copyField(const QString& field)
{
    const std::optional<QString> value = m_fields.copy(field);
    if (value)
        m_host.putClipboardText(*value);
    // When IdeaFields::copy gives no value, the field is reported as empty and the clipboard is
    // left untouched.
    return acceptedWhen(value.has_value(), QStringLiteral("Le champ %1 est vide.").arg(field));
}

ServerAnswer ServerCommands::pasteField(const QString& field)
{
    // paste returns an empty string on success and the refusal text otherwise.
    const QString refusal = m_fields.paste(field, m_host.clipboardText());
    return acceptedWhen(refusal.isEmpty(), refusal);
}

ServerAnswer ServerCommands::send(const ServerCommand& command)
{
    // An empty argument means the current document, so only a named path is checked by
    // documentPathProblem against the idea base's file name.
    if (!command.argument.isEmpty()) {
        const QString problem = documentPathProblem(command.argument, m_ws.base().ideaBaseFileName());
        if (!problem.isEmpty())
            return refused(problem);
    }
    // The refusal names the plan for SendPlan and the list for any other verb.
    if (!m_host.hasSomethingToSend(command.verb))
        return refused(command.verb == ServerVerb::SendPlan ? QStringLiteral("Le plan n'a rien à envoyer.")
                                                             : QStringLiteral("La liste n'a aucune idée à envoyer."));
    return acceptedWhen(m_host.send(command.verb, command.argument),
                        QStringLiteral("L'envoi au traitement de texte n'a pas abouti."));
}

} // namespace velarin

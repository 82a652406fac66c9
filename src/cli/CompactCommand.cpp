// velarin-cli compact DIR: cleans and compacts the base of DIR.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/keys/KeyTable.h"
#include "core/storage/base/BaseMaintenance.h"

namespace velarin::cli {

namespace {

// The command itself is the person's answer to the compaction question.
class AgreeingConsole : public ConsoleInteraction {
public:
    int showMessage(const QString& text, int flags, const QString& title) override
    {
        if ((flags & Msg::kButtonMask) == Msg::YesNo)
            return Msg::AnswerYes;
        return ConsoleInteraction::showMessage(text, flags, title);
    }
};

int runCompact(const QStringList& args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage : velarin-cli compact RÉPERTOIRE"));
    AgreeingConsole console;
    CliSession session(args[0], &console);
    if (!session.open({true, false}))
        return 1;
    BaseMaintenance maintenance(session.base());
    KeyTable::connectCompaction(maintenance, session.base());
    return maintenance.compactBase() ? 0 : 1;
}

const CommandRegistration reg{"compact", "RÉPERTOIRE",
                              "nettoie la base d'idées (idées provisoires et vides) et la compacte", &runCompact};

} // namespace

} // namespace velarin::cli

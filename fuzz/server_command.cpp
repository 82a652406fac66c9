// Fuzz target: any text sent to the server as a command, or put on the
// clipboard as a link, is read without crashing, and what is read keeps the
// shape the commands rely on.
#include "core/dde/DocumentPathRule.h"
#include "core/dde/LinkDescriptor.h"
#include "core/dde/ServerCommand.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace velarin;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkCommand(const QString& text)
{
    const QString word = serverCommandWord(text);
    for (const QChar c : {u'{', u'}', u',', u' '})
        check(!word.contains(c));
    const std::optional<ServerCommand> command = parseServerCommand(text);
    if (!command)
        return;
    check(!command->argument.contains(u'{') && !command->argument.contains(u'}'));
    if (command->verb == ServerVerb::Reach)
        check(command->argument == command->argument.trimmed() && !command->argument.contains(u' '));
    else if (!command->argument.isEmpty())
        documentPathProblem(command->argument, QStringLiteral("/tmp/IDEES.MDB"));
}

void checkLink(const QString& text)
{
    const std::optional<LinkDescriptor> link = LinkDescriptor::parse(text);
    if (!link)
        return;
    const QString path = link->objectPath();
    check(path.isEmpty() || (path.startsWith(u'/') && path.count(u'/') == 1));
    const QString bus = link->busName();
    check(bus.isEmpty() || (bus.contains(u'.') && !bus.contains(u' ') && bus.size() <= 255));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkCommand(text);
    checkLink(text);
    return 0;
}

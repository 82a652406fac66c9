#pragma once
// The commands that other programs send to the server on topic "System", as
// text: a command word (French or English) and its argument, as in
// "atteindre {1A2B}", "reach 1A2B", "sendidea{/home/anne/Note.odt}" or
// "copyfield{Titre}".  Only the command word is read without regard to case:
// a path keeps its letters as sent.
#include <QString>

#include <optional>

namespace velarin {

enum class ServerVerb { Reach, CopyIdea, CopyAll, SendIdea, SendPlan, SendList, CopyField, PasteField };

struct ServerCommand {
    ServerVerb verb = ServerVerb::Reach;
    QString argument; // empty when none

    bool operator==(const ServerCommand&) const = default;
};

// Longest command text accepted, in bytes of UTF-8.
inline constexpr int kMaxCommandBytes = 4096;

// The command word: the first token, tokens being separated by "{", ",", "}"
// and spaces.
QString serverCommandWord(const QString& text);
// The command of a text; none when the word is not one of the server's.
std::optional<ServerCommand> parseServerCommand(const QString& text);

} // namespace velarin

#pragma once
// The fields of the current idea as other programs copy and paste them by
// name.  Copies read what the windows show; pastes go into the working copy,
// through the same gate as typing (lock, protection, read-only base), and
// only into the title, the text, the classification fields and the creation
// date.  An unknown field throws the engine's error 3265.
#include <QString>

#include <optional>

namespace velarin {

class IdeaWorkspace;
class ServerHost;

class IdeaFields {
public:
    IdeaFields(IdeaWorkspace& ws, ServerHost& host) : m_ws(ws), m_host(host) {}

    // The field's value as text; none when it is Null or blank.
    std::optional<QString> copy(const QString& field);
    // Pastes text into the field; the French reason of a refusal, empty on success.
    QString paste(const QString& field, const QString& text);

private:
    std::optional<QString> workingCopyValue(const QString& field);
    QString pasteRefusal(const QString& field, const QString& text);
    void assign(const QString& field, const QString& text);

    IdeaWorkspace& m_ws;
    ServerHost& m_host;
};

} // namespace velarin

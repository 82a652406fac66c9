#pragma once
// What the reference commands of velarin-cli share: the base of a directory
// opened with its reference table, and the links by identifier over it.
#include "cli/CliSession.h"
#include "core/references/ReferenceLinks.h"

#include <optional>

namespace velarin::cli {

class RefCliBase {
public:
    explicit RefCliBase(const QString& directory) : m_cli(directory) {}

    // Opens the base; false when that failed (message printed).
    bool open(bool readOnly);
    IdeaBase& base() { return m_cli.base(); }
    ReferenceLinks& links() { return *m_links; }
    // Prints why not when no idea or no reference has the identifier.
    bool ideaExists(const QString& id);
    bool referenceExists(const QString& docRef);

private:
    CliSession m_cli;
    std::optional<ReferenceLinks> m_links;
};

} // namespace velarin::cli

#pragma once
// An idea base with what it stands on: the engine of its files, and the error
// reporter and status indicator through which it talks to the person.  The
// program's session, velarin-cli, the benchmarks and the tests all assemble a
// base this one way.
#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/base/IdeaBase.h"

#include <memory>

namespace velarin {

struct BaseStack {
    BaseStack(Interaction& ui, const Clock& clock);
    BaseStack(const BaseStack&) = delete;
    BaseStack& operator=(const BaseStack&) = delete;

    // Builds a new standard base in `file`, reporting through the stack's services.
    bool createStandardBase(const QString& file);

    ErrorReporter errors;
    StatusIndicator status;
    std::unique_ptr<Engine> engine;
    IdeaBase base; // last: the base closes before the services it reports through
};

} // namespace velarin

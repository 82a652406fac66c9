/*
 * Builds the members in declaration order so the engine exists before base, which receives the
 * engine, the reporter and the status indicator; createStandardBase passes these same services to
 * BaseSchema.
 */
#include "core/storage/base/BaseStack.h"

#include "core/storage/base/BaseSchema.h"

namespace velarin {

BaseStack::BaseStack(Interaction& ui, const Clock& clock)
    : errors(ui, clock), status(ui), engine(makeEngine()), base(*engine, errors, status)
{
}

bool BaseStack::createStandardBase(const QString& file)
{
    return BaseSchema::createStandardBase(*engine, file, errors, status);
}

} // namespace velarin

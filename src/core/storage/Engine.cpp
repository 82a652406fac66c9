/*
 * Gives each caller of makeEngine a new ChoosingEngine, owned by the caller.
 */
#include "core/storage/Engine.h"

#include "core/storage/ChoosingEngine.h"

namespace velarin {

std::unique_ptr<Engine> makeEngine() { return std::make_unique<ChoosingEngine>(); }

} // namespace velarin

#include "core/storage/Engine.h"

#include "core/storage/SqliteEngine.h"

namespace velarin {

std::unique_ptr<Engine> makeEngine() { return std::make_unique<SqliteEngine>(); }

} // namespace velarin

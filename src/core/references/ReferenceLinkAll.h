#pragma once
// "&Lier toutes les références": every reference that lists no idea gets a new
// idea of its own, named after it.
namespace velarin {

class IdeaWorkspace;

// Asks first; runs under the progress window, which can cancel it.
void linkAllReferences(IdeaWorkspace& ws);

} // namespace velarin

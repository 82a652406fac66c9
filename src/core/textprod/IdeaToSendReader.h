#pragma once
// Reads what a send needs of the current idea of a workspace: the working copy
// shown by the windows, the protection level's name, the managed keys and the
// documentary reference looked up in the reference table.
#include "core/textprod/IdeaToSend.h"

namespace velarin {

class IdeaWorkspace;

IdeaToSend readIdeaToSend(IdeaWorkspace& ideas);

} // namespace velarin

#pragma once
// The command-line program's way of talking to the person: messages go to
// standard error and questions take their safe answer (No, Cancel), since a
// script cannot answer them.
#include "core/shell/QuietInteraction.h"

namespace velarin::cli {

using velarin::QuietInteraction;

class ConsoleInteraction : public QuietInteraction {
public:
    int showMessage(const QString& text, int flags, const QString& title) override;
};

} // namespace velarin::cli

/*
 * Runs pending Qt events once, guarded against reentry by a file-wide flag and skipped without an
 * application object.
 */
#include "core/shell/EventYield.h"

#include <QCoreApplication>

namespace velarin {

namespace {
bool g_yielding = false;
} // namespace

void yieldOnce()
{
    if (g_yielding || QCoreApplication::instance() == nullptr)
        return;
    // Resets the flag even when processEvents throws.
    struct Guard {
        Guard() { g_yielding = true; }
        ~Guard() { g_yielding = false; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    } guard;
    QCoreApplication::processEvents();
}

bool yieldingEvents() { return g_yielding; }

} // namespace velarin

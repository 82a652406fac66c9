#pragma once
// An idea that the main window's tests may always edit; a test counts or
// refuses what it needs by overriding.
#include "core/mainwindow/IdeaEditHost.h"

namespace velarin::test {

struct FreeEditHost : IdeaEditHost {
    bool tryEdit() override { return true; }
    QString currentIdentifier() const override { return {}; }
    void markModified() override {}
    bool personChange(bool, bool) override { return true; }
    void contentChanged(bool) override {}
};

} // namespace velarin::test

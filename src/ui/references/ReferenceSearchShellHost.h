#pragma once
// The program's answer to the reference key search.  Until the reference
// window joins, no reference is ever being edited, and opening a reference
// shows the ideas linked to it in the idea list.
#include "core/references/ReferenceSearchHost.h"

namespace velarin::ui {

class SecondaryWindows;

class ReferenceSearchShellHost : public ReferenceSearchHost {
public:
    explicit ReferenceSearchShellHost(SecondaryWindows& windows) : m_windows(windows) {}

    // No reference window: there is no edited reference to save.
    void saveReference() override {}
    // The idea selection becomes the reference's ideas, shown in the idea list.
    void openReference(const QString& docRef) override;

private:
    SecondaryWindows& m_windows;
};

} // namespace velarin::ui

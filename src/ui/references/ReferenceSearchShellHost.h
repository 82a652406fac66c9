#pragma once
// The program's answer to the reference key search: the reference being
// edited is stored before each search, and a chosen reference becomes the
// reference window's current one.
#include "core/references/ReferenceSearchHost.h"

namespace velarin::ui {

class ProgramShell;
class SecondaryWindows;

class ReferenceSearchShellHost : public ReferenceSearchHost {
public:
    ReferenceSearchShellHost(ProgramShell& shell, SecondaryWindows& windows) : m_shell(shell), m_windows(windows) {}

    // SaveReference of the reference shown in the reference window, if any.
    void saveReference() override;
    // ChangeReference: the reference window shows docRef.
    void openReference(const QString& docRef) override;

private:
    ProgramShell& m_shell;
    SecondaryWindows& m_windows;
};

} // namespace velarin::ui

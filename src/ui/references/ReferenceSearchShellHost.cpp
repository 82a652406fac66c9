/*
 * Answers the reference search's two calls. It saves the current reference only when the reference
 * window exists and a reference is loaded, and it opens a chosen reference in that window.
 */
#include "ui/references/ReferenceSearchShellHost.h"

#include "core/references/CurrentReference.h"
#include "ui/references/ReferenceWindowHost.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

namespace velarin::ui {

void ReferenceSearchShellHost::saveReference()
{
    if (m_windows.references().window() && m_shell.reference().loaded())
        m_shell.reference().saveReference();
}

void ReferenceSearchShellHost::openReference(const QString& docRef) { m_windows.references().openReference(docRef); }

} // namespace velarin::ui

#include "ui/references/ReferenceSearchShellHost.h"

#include "core/references/ReferenceKeySearch.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/SecondaryWindows.h"

namespace velarin::ui {

void ReferenceSearchShellHost::openReference(const QString& docRef)
{
    ListWindow& list = m_windows.listWindow();
    ReferenceKeySearch::selectLinkedIdeas(list.selectionList(), docRef);
    list.showSelection();
}

} // namespace velarin::ui

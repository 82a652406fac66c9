#pragma once
// What the opening of a base changes in the running program's windows: the
// menus by mode, the saved-query entries, the windows that show the old base's
// rows, the caption and the edit commands.
#include "core/storage/base/BaseOpening.h"

namespace velarin::ui {

class ProgramShell;

class ShellBaseViews final : public BaseOpeningViews {
public:
    explicit ShellBaseViews(ProgramShell& shell) : m_shell(shell) {}

    // The menus by mode follow from the menu set applied once the base is open.
    void prepareMenus(bool) override {}
    void clearQueryMenus() override;
    void closeSecondaryWindows() override;
    void buildQueryMenus(const QueryMenuItems& items) override;
    // "&Objet" shows with a companion program, which is reached then.
    void showObjectMenu(bool shown) override;
    void setMainCaption(const QString& caption) override;
    void applyMenuSet(bool complete) override;
    // The protection list is filled from the base's level names each time an idea is shown.
    void fillProtectionList(const QStringList&) override {}
    void clearImportLists() override;
    void showEditCommands(bool readOnly) override;
    // The list reads its sort order from the base's settings when it is emptied.
    void setIdeaListOrder(const QString&) override {}
    void baseClosed() override;

private:
    ProgramShell& m_shell;
};

} // namespace velarin::ui

#pragma once
// The six entries of a secondary window's "&Edition" menu (cut, copy, paste,
// paste with link, delete, select all), named "MnuEdit0" to "MnuEdit5" after
// their EditCommand codes.  They act on one control of the window, are
// offered as the menu opens by the selection, the clipboard and the base's
// read-only mode, and keep pasted text within the window's size limit.
#include "core/mainwindow/EditCommand.h"
#include "core/mainwindow/SecondaryEditMenu.h"

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace velarin::ui {

class SecondaryEditActions : public QObject {
public:
    struct Services {
        EditClipboard& clipboard;
        Interaction& ui;
        bool readOnly = false;
    };

    // Adds the entries to menu (the window keeps the menu); they act on control.
    SecondaryEditActions(QMenu* menu, std::unique_ptr<EditControl> control, SecondaryEditWindow window,
                         const Services& services);
    ~SecondaryEditActions() override;

    QAction* entry(int code) const { return m_entries[size_t(code)]; }
    // Enables the entries for the control's state and the clipboard.
    void update();

    // Runs before each command but copy: the SQL editor keeps its undo copy.
    std::function<void()> beforeChange;

private:
    void run(int code);

    std::unique_ptr<EditControl> m_control;
    Services m_s;
    int m_maxLength = 0;
    std::array<QAction*, 6> m_entries{};
};

} // namespace velarin::ui

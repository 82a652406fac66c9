#pragma once
// The pictures of the main window's buttons and of the floating button bar,
// drawn by the program so that they look the same on every desktop.
#include <QIcon>

namespace velarin::ui {

class ToolIcons {
public:
    enum class Picture {
        NewIdea, Save, Word, Cut, Copy, Paste, Back, Bar, Keys, Reference, KeySearch,
        HideKeySearch, WordSearch, Sql, List, Plan, Similar, Colour, Close, Window, First, Last
    };
    static QIcon icon(Picture picture);
    // PicLit and PicUnlit: the window's icon, lit while the idea holds its edit lock.
    static QIcon lamp(bool lit);
    static constexpr int kSize = 20;
};

} // namespace velarin::ui

#pragma once
// The pictures of the tool buttons of the program's windows and of the floating
// button bar: the desktop's icon theme gives those it has a name for; the
// program draws the others, and those that the theme lacks.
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

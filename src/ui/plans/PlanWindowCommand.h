#pragma once
// The commands of the plan window, shared by its menu entries and its buttons.

namespace velarin::ui {

enum class PlanWindowCommand {
    // "&Plan"
    New, Open, Save, SaveAs, Close, SendText, SendTextTo, Recent1, Recent2, Recent3, Recent4,
    // "&Voir" and the second row of buttons
    Expand, Compress, ExpandAll, CompressAll, ExpandLevel1, ExpandLevel2, ExpandLevel3, ExpandLevel4,
    // "&Edition"
    InsertNew, InsertIdea, InsertList, Cut, Copy, Paste, Delete, MoveUp, MoveDown, MoveRight, MoveLeft,
    // Buttons only
    Toggle, ButtonBar, MainWindow, IdeaList,
    Count
};

} // namespace velarin::ui

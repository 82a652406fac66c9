#pragma once
// How much the main window's boxes hold: every way of filling the title or the
// text of an idea, from the person or from another program, keeps to it.
namespace velarin {

struct IdeaLimits {
    static constexpr int kTitle = 128;
    static constexpr int kText = 16384;
};

} // namespace velarin

#pragma once
// The paragraph indent of the "&Indenté" entry of the "&Paragraphe..." menu.
// Lengths in twips.
#include <QList>

namespace velarin {

class ParagraphFormatting {
public:
    static constexpr int kIndentStep = 1134; // 2 cm

    // The left indent moves to (n + 1) x 2 cm, n being the number of the
    // paragraph's first tab stops at or before its present left indent.
    static int indentedLeft(int leftIndent, const QList<int>& tabStops);
};

} // namespace velarin

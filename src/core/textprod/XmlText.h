#pragma once
// The characters a document can hold: XML forbids most control characters,
// U+FFFE, U+FFFF and halves of surrogate pairs, and no word processor opens a
// document that holds one.  Texts sent from ideas lose them, whatever the format.
#include <QString>
#include <QStringView>

namespace velarin {

// The text without the characters XML cannot hold.
QString xmlText(QStringView text);

} // namespace velarin

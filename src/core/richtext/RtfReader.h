#pragma once
// Reads RTF as word processors write it (LibreOffice, Word, WordPad, this
// program) into a RichDocument.  Whatever it is given, it returns the readable
// text: unknown parts are skipped, faults (unbalanced groups, cut escapes,
// huge numbers, deep nesting) are passed over.
#include "core/richtext/RichDocument.h"

#include <QByteArray>
#include <QStringView>

namespace velarin {

class RtfReader {
public:
    // RTF held as text (as in the idea base): characters outside ASCII are
    // taken as they are.
    static RichDocument read(QStringView rtf);
    // An RTF file's bytes: UTF-8, or Windows-1252 when they are not valid UTF-8.
    static RichDocument read(const QByteArray& bytes);

    // True when the text begins (after blanks) with an RTF group "{\rtf".
    static bool isRtf(QStringView text);
};

} // namespace velarin

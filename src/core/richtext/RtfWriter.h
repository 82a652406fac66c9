#pragma once
// Writes a RichDocument as RTF that word processors and this program's reader
// read back: ASCII only, Windows-1252 characters as \'hh, the others as \uN.
#include "core/richtext/RichDocument.h"

namespace velarin {

class RtfWriter {
public:
    static QString write(const RichDocument& document);
    // The RTF form of a text written as it is, for a font name or a run.
    static QString escape(QStringView text);
    // The control words of a paragraph's format, from "\\pard" on.
    static QString paragraphFormat(const ParagraphFormat& format);
    // A run as a group; fontNumber -1 for the default font, colourNumber 0 for
    // the automatic colour.
    static QString run(const TextRun& run, int fontNumber, int colourNumber);
};

} // namespace velarin

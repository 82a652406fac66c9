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
};

} // namespace velarin

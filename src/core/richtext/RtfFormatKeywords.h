#pragma once
// What RTF's character and paragraph formatting words do to the formatting
// state of a group.
#include "core/richtext/RichDocument.h"
#include "core/richtext/RtfDocumentBuilder.h"
#include "core/richtext/RtfKeyword.h"

namespace velarin {

void applyCharacterKeyword(RtfCharState& chars, RtfKeyword word, bool hasParameter, int parameter);
void applyParagraphKeyword(ParagraphFormat& paragraph, RtfKeyword word, int parameter);

} // namespace velarin

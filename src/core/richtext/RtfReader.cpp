#include "core/richtext/RtfReader.h"

#include "core/richtext/RtfParser.h"
#include "core/shell/TextDecoding.h"

namespace velarin {

RichDocument RtfReader::read(QStringView rtf)
{
    // Blanks before the document's group are not part of its text.
    return RtfParser(isRtf(rtf) ? rtf.trimmed() : rtf).parse();
}

RichDocument RtfReader::read(const QByteArray& bytes)
{
    return read(QStringView(decodeTextFile(bytes)));
}

bool RtfReader::isRtf(QStringView text)
{
    return text.trimmed().startsWith(u"{\\rtf");
}

} // namespace velarin

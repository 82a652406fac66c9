// libFuzzer target: the RTF reader on any bytes must return without crashing,
// hanging or reading out of bounds, and the document it returns must write and
// read back unchanged.
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfToText.h"
#include "core/richtext/RtfWriter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const velarin::RichDocument document = velarin::RtfReader::read(bytes);
    const QString rtf = velarin::RtfWriter::write(document);
    if (!(velarin::RtfReader::read(QStringView(rtf)) == document))
        std::abort();
    (void)velarin::RtfToText(bytes);
    return 0;
}

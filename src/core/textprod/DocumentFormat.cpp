/*
 * Picks the writer by the file's extension, ignoring letter case: .docx and .odt get their own
 * formats, and every other name gets RTF.
 */
#include "core/textprod/DocumentFormat.h"

#include "core/textprod/DocxFormat.h"
#include "core/textprod/OdtFormat.h"
#include "core/textprod/RtfFormat.h"

namespace velarin {

std::unique_ptr<DocumentFormat> DocumentFormat::forFile(const QString& path)
{
    if (path.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive))
        return std::make_unique<DocxFormat>();
    if (path.endsWith(QLatin1String(".odt"), Qt::CaseInsensitive))
        return std::make_unique<OdtFormat>();
    return std::make_unique<RtfFormat>();
}

} // namespace velarin

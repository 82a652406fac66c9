/*
 * Converts stored RTF for the index and guards the trigram lookup against short pieces.
 */
#include "core/storage/PlainTextIndex.h"

#include "core/richtext/RtfToText.h"

namespace velarin {

QString PlainTextIndex::plainText(const QString& rtf)
{
    QString text = RtfToText(rtf);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

QString PlainTextIndex::candidates(const QString& folded, QList<FieldValue>& params)
{
    // Counts code points, so a character outside the BMP counts once.
    if (folded.toUcs4().size() < kTrigram)
        return {};
    return trigramCandidates(folded, params);
}

} // namespace velarin

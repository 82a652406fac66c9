/*
 * Cuts a trimmed link label to a width without splitting a word that IdGenerator::isLookupId
 * accepts as an identifier.
 */
#include "core/links/LinkLabel.h"

#include "core/ideas/IdGenerator.h"

namespace velarin::LinkLabel {

QString cut(const QString& label, int width)
{
    const QString text = label.trimmed();
    if (text.size() <= width)
        return text;
    if (!text[width - 1].isLetterOrNumber() || !text[width].isLetterOrNumber())
        return text.left(width).trimmed();
    // A word straddles the cut: with width 5, "AB 1F2E3" finds "1F2E3" and gives "AB" if it is an
    // identifier, otherwise "AB 1F".
    qsizetype start = width - 1;
    while (start > 0 && text[start - 1].isLetterOrNumber())
        --start;
    qsizetype end = width;
    while (end < text.size() && text[end].isLetterOrNumber())
        ++end;
    const bool identifier = IdGenerator::isLookupId(text.mid(start, end - start));
    return text.left(identifier ? start : width).trimmed();
}

} // namespace velarin::LinkLabel

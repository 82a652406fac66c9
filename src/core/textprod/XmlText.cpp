/*
 * Filters UTF-16 text down to what XML can hold, copying allowed code units and whole surrogate
 * pairs in their order.
 */
#include "core/textprod/XmlText.h"

namespace velarin {

namespace {

bool allowed(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD);
}

} // namespace

QString xmlText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A pair is copied whole; a lone surrogate falls through to allowed, which rejects it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (allowed(c.unicode())) {
            out += c;
        }
    }
    return out;
}

} // namespace velarin

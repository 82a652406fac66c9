/*
 * Escapes backslashes, line feeds and carriage returns so that any text fits on one line, and
 * undoes this. A message line is the word alone when the text is empty, otherwise the word, a
 * space and the escaped text; parse splits at the first space. "a\nb" travels as "a\\nb".
 */
#include "core/textprod/OfficeProtocol.h"

namespace velarin {

QString OfficeProtocol::escape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QString OfficeProtocol::unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone backslash at the very end is kept as it is.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        // Any other escaped character stands for itself, so "\\\\" gives one backslash.
        out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
    }
    return out;
}

QString OfficeMessage::line() const
{
    return text.isEmpty() ? word : word + u' ' + OfficeProtocol::escape(text);
}

OfficeMessage OfficeMessage::parse(QStringView line)
{
    const qsizetype space = line.indexOf(u' ');
    if (space < 0)
        return {line.toString(), {}};
    return {line.left(space).toString(), OfficeProtocol::unescape(line.mid(space + 1))};
}

} // namespace velarin

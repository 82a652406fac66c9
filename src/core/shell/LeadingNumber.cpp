/*
 * Reads a number from the start of a text and writes one back for a settings file.
 */
#include "core/shell/LeadingNumber.h"

namespace velarin {

namespace {
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

double leadingNumber(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    qsizetype end = start;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    bool digits = false;
    bool point = false;
    // A second "." ends the number: "1.2.3" gives 1.2.
    for (; end < text.size(); ++end) {
        const QChar c = text[end];
        if (isDigit(c))
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    // A sign or "." without digits ("-", ".") gives 0.
    if (!digits)
        return 0;
    return text.sliced(start, end - start).toDouble();
}

QString numberText(double value) { return QString::number(value, 'g', 15); }

} // namespace velarin

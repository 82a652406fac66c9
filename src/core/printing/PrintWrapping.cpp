#include "core/printing/PrintWrapping.h"

namespace velarin {

namespace {

// The longest beginning of text, at least one character, that fits width.
qsizetype fittingCharacters(const QString& text, const PrintFont& font, double width,
                            const PrintMetrics& metrics)
{
    qsizetype fit = 1;
    while (fit < text.size() && metrics.textWidth(text.left(fit + 1), font) <= width)
        ++fit;
    return fit;
}

// The length of the first line of text: the whole text when it fits, else up
// to the end of the last word that fits, else the part of the first word
// that fits.
qsizetype firstLineLength(const QString& text, const PrintFont& font, double width,
                          const PrintMetrics& metrics)
{
    if (metrics.textWidth(text, font) <= width)
        return text.size();
    qsizetype best = 0;
    for (qsizetype end = text.indexOf(u' ', 1); end > 0; end = text.indexOf(u' ', end + 1)) {
        if (text[end - 1] == u' ')
            continue; // a run of spaces: the word ended at the first one
        if (metrics.textWidth(text.left(end), font) > width)
            break;
        best = end;
    }
    return best > 0 ? best : fittingCharacters(text, font, width, metrics);
}

void wrapParagraph(QString rest, const PrintFont& font, double width, const PrintMetrics& metrics,
                   QStringList& lines)
{
    do {
        const qsizetype length = firstLineLength(rest, font, width, metrics);
        lines << rest.left(length);
        rest = rest.mid(length);
        while (rest.startsWith(u' '))
            rest.remove(0, 1); // the spaces at the break are not printed
    } while (!rest.isEmpty());
}

} // namespace

QStringList wrapForPrinter(const QString& text, const PrintFont& font, double width,
                           const PrintMetrics& metrics)
{
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QStringList lines;
    for (const QString& paragraph : unified.split(u'\n')) {
        if (paragraph.isEmpty())
            lines << QString();
        else
            wrapParagraph(paragraph, font, width, metrics, lines);
    }
    return lines;
}

} // namespace velarin

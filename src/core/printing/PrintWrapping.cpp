#include "core/printing/PrintWrapping.h"

namespace velarin {

namespace {

// Measures the pieces of one paragraph.  Only the text of the line being made
// is ever measured, never the rest of the paragraph: a paragraph costs the
// time of its words, however long it is.
class LineMeasure {
public:
    LineMeasure(const QString& text, const PrintFont& font, double width, const PrintMetrics& metrics)
        : m_text(text), m_font(font), m_width(width), m_metrics(metrics)
    {
    }

    // Whether the `length` characters from `start` fit the width.  Longer
    // pieces are tried a beginning at a time, doubling, so that no more than
    // twice what fits is measured.
    bool fits(qsizetype start, qsizetype length) const
    {
        for (qsizetype probe = qMin(length, kFirstProbe);; probe = qMin(length, probe * 2)) {
            if (m_metrics.textWidth(m_text.mid(start, probe), m_font) > m_width)
                return false;
            if (probe == length)
                return true;
        }
    }

    // The length of the line from `start`: the rest of the paragraph when it
    // fits, else up to the end of the last word that fits, else the part of
    // the first word that fits.
    qsizetype lineLength(qsizetype start) const
    {
        qsizetype best = 0;
        for (qsizetype end = m_text.indexOf(u' ', start + 1);; end = m_text.indexOf(u' ', end + 1)) {
            if (end > 0 && m_text[end - 1] == u' ')
                continue; // a run of spaces: the word ended at the first one
            const qsizetype stop = end < 0 ? m_text.size() : end;
            if (!fits(start, stop - start))
                break;
            best = stop - start;
            if (end < 0)
                break;
        }
        return best > 0 ? best : fittingCharacters(start);
    }

private:
    static constexpr qsizetype kFirstProbe = 256;

    // The longest beginning from `start`, at least one character, that fits.
    qsizetype fittingCharacters(qsizetype start) const
    {
        const qsizetype rest = m_text.size() - start;
        qsizetype fit = 1;   // always taken, so that every line advances
        qsizetype over = 2;  // the shortest length known not to fit, or past the end
        while (over <= rest && fits(start, over)) {
            fit = over;
            over *= 2;
        }
        over = qMin(over, rest + 1);
        while (over - fit > 1) {
            const qsizetype middle = fit + (over - fit) / 2;
            (fits(start, middle) ? fit : over) = middle;
        }
        return fit;
    }

    const QString& m_text;
    const PrintFont& m_font;
    double m_width;
    const PrintMetrics& m_metrics;
};

void wrapParagraph(const QString& paragraph, const PrintFont& font, double width, const PrintMetrics& metrics,
                   QStringList& lines)
{
    const LineMeasure measure(paragraph, font, width, metrics);
    qsizetype start = 0;
    do {
        const qsizetype length = measure.lineLength(start);
        lines << paragraph.mid(start, length);
        start += length;
        while (start < paragraph.size() && paragraph[start] == u' ')
            ++start; // the spaces at the break are not printed
    } while (start < paragraph.size());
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

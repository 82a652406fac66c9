#include "core/richtext/RtfWriter.h"

#include "core/shell/TextDecoding.h"

#include <QTextStream>

namespace velarin {

namespace {

// Font and colour tables of the document, in order of first use.
struct Tables {
    // A font's index here is its \fN number.
    QStringList fonts;
    // A colour's index plus one is its \cfN number, because the colour table begins with an empty
    // automatic entry.
    QList<RgbColor> colors;

    explicit Tables(const RichDocument& document)
    {
        for (const Paragraph& paragraph : document.paragraphs) {
            for (const TextRun& run : paragraph.runs) {
                if (!run.format.fontName.isEmpty() && !fonts.contains(run.format.fontName))
                    fonts.append(run.format.fontName);
                if (run.format.color && !colors.contains(*run.format.color))
                    colors.append(*run.format.color);
            }
        }
    }
};

void writeHeader(QTextStream& out, const RichDocument& document, const Tables& tables)
{
    out << "{\\rtf1\\ansi\\ansicpg1252\\uc1";
    if (!tables.fonts.isEmpty()) {
        out << "{\\fonttbl";
        for (qsizetype i = 0; i < tables.fonts.size(); ++i)
            out << "{\\f" << i << "\\fnil\\fcharset0 "
                << RtfWriter::escape(tables.fonts[i]).replace(u';', QLatin1String("\\'3b")) << ";}";
        out << '}';
    }
    if (!tables.colors.isEmpty()) {
        // The leading ';' makes entry 0 the automatic colour.
        out << "{\\colortbl;";
        for (const RgbColor& color : tables.colors)
            out << "\\red" << int(color.red) << "\\green" << int(color.green) << "\\blue"
                << int(color.blue) << ';';
        out << '}';
    }
    if (document.background) {
        // The form that word processors use for a page colour.
        out << "{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv "
            << document.background->bgr() << "}}}}}\\viewbksp1";
    }
    out << "\\viewkind4\n";
}

void writeParagraphFormat(QTextStream& out, const ParagraphFormat& format)
{
    out << RtfWriter::paragraphFormat(format);
}

void writeRun(QTextStream& out, const TextRun& run, const Tables& tables)
{
    const CharFormat& format = run.format;
    // A run with no font name gets -1 and so uses the default font; a run with no colour gets 0.
    out << RtfWriter::run(run, format.fontName.isEmpty() ? -1 : int(tables.fonts.indexOf(format.fontName)),
                          format.color ? int(tables.colors.indexOf(*format.color)) + 1 : 0);
}

} // namespace

QString RtfWriter::escape(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += qc;
        } else if (c == u'\t') {
            out += QLatin1String("\\tab ");
        } else if (c == kLineBreak) {
            out += QLatin1String("\\line ");
        } else if (c == u'\u00a0') {
            out += QLatin1String("\\~");
        } else if (c < 0x20) {
            continue; // other control characters are not text
        } else if (c < 0x80) {
            out += qc;
        } else if (const auto byte = unicodeToWindows1252(c)) {
            // For example, é (U+00E9) becomes \'e9.
            out += QStringLiteral("\\'%1").arg(*byte, 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(qint16(c));
        }
    }
    return out;
}

QString RtfWriter::paragraphFormat(const ParagraphFormat& format)
{
    QString words = QStringLiteral("\\pard");
    if (format.bullet)
        words += QLatin1String("{\\pntext\\u8226?\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\u8226?}}");
    switch (format.alignment) {
    case Alignment::Left: break;
    case Alignment::Center: words += QLatin1String("\\qc"); break;
    case Alignment::Right: words += QLatin1String("\\qr"); break;
    case Alignment::Justify: words += QLatin1String("\\qj"); break;
    }
    if (format.firstLineIndent != 0)
        words += QStringLiteral("\\fi%1").arg(format.firstLineIndent);
    if (format.leftIndent != 0)
        words += QStringLiteral("\\li%1").arg(format.leftIndent);
    if (format.rightIndent != 0)
        words += QStringLiteral("\\ri%1").arg(format.rightIndent);
    for (const int stop : format.tabStops)
        words += QStringLiteral("\\tx%1").arg(stop);
    // "\pard\qc" becomes "\pard\qc ", but a bullet-only "\pard{...}" gets no space, because after
    // a group that space would be text.
    if (!words.endsWith(u'}'))
        words += u' '; // ends the last control word; after a group it would be text
    return words;
}

QString RtfWriter::run(const TextRun& run, int fontNumber, int colourNumber)
{
    const CharFormat& format = run.format;
    QString controls;
    if (fontNumber >= 0)
        controls += QStringLiteral("\\f%1").arg(fontNumber);
    // The point size turns into half-points, and 24 (12 pt) is left out as the default. For
    // example, 10.5 pt becomes \fs21.
    const int halfPoints = qRound(format.pointSize * 2);
    if (halfPoints != 24)
        controls += QStringLiteral("\\fs%1").arg(halfPoints);
    if (format.bold)
        controls += QStringLiteral("\\b");
    if (format.italic)
        controls += QStringLiteral("\\i");
    if (format.underline)
        controls += QStringLiteral("\\ul");
    if (format.strikeThru)
        controls += QStringLiteral("\\strike");
    if (colourNumber > 0)
        controls += QStringLiteral("\\cf%1").arg(colourNumber);
    QString out = u'{' + controls;
    // The space ends the last control word, as in {\b Hello}; a run without controls is just
    // {Hello}.
    if (!controls.isEmpty())
        out += u' ';
    return out + escape(run.text) + u'}';
}

QString RtfWriter::write(const RichDocument& document)
{
    const Tables tables(document);
    QString rtf;
    QTextStream out(&rtf);
    writeHeader(out, document, tables);
    for (const Paragraph& paragraph : document.paragraphs) {
        writeParagraphFormat(out, paragraph.format);
        for (const TextRun& run : paragraph.runs)
            writeRun(out, run, tables);
        out << "\\par\n";
    }
    out << '}';
    // QTextStream buffers its output, so it must be flushed before rtf is returned, or text could
    // be missing.
    out.flush();
    return rtf;
}

} // namespace velarin

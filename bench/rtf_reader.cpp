// Reading a 10 MB RTF document, as a word processor writes it: font, colour and
// style tables, paragraphs with formatting groups, \'hh escapes, \uN
// characters, fields, a table and skipped pictures.  Also the plain text of
// the same document (RtfToText) and writing it back.
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfToText.h"
#include "core/richtext/RtfWriter.h"

#include <benchmark/benchmark.h>

namespace {

// Appends numbered paragraphs after the header until the string reaches targetSize; size counts
// UTF-16 units, and every generated character is ASCII.
QString generatedRtf(qsizetype targetSize)
{
    QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation "
        "Serif;}{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fcharset2 Symbol;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red201\\green33\\blue30;}"
        "{\\stylesheet{\\s0\\snext0 Normal;}{\\s1\\sbasedon0 Titre 1;}}"
        "{\\*\\generator bench;}{\\info{\\author x}}\n");
    // The extra 4,096 covers the last paragraph, and the block every 50th one adds, which can push
    // past the target.
    rtf.reserve(targetSize + 4096);
    for (int i = 0; rtf.size() < targetSize; ++i) {
        rtf += QStringLiteral(
                   "\\pard\\plain\\s0\\li567\\fi-283\\tx1134\\qj{\\rtlch\\ltrch\\loch\\f0\\fs24 "
                   "Paragraphe %1 : l\\u8217\\'92id\\'e9e d\\'e9velopp\\'e9e ici, }{\\b\\f1 "
                   "en gras}{\\i\\cf2  et en italique rouge}{\\loch  avec un "
                   "{\\field{\\*\\fldinst HYPERLINK \"https://exemple.org/%1\"}{\\fldrslt lien}}"
                   " \\endash{} suite \\u339?uvre\\tab fin.}\\par\n")
                   .arg(i);
        // Paragraph 0 is included, so even the smallest document holds one list item, table row
        // and picture.
        if (i % 50 == 0)
            rtf += QStringLiteral("{\\listtext\\f2 \\'b7\\tab}\\pard\\ls1\\fi-360\\li720 point\\par\n"
                                  "\\intbl A\\cell B\\cell\\row\n"
                                  "{\\*\\shppict{\\pict\\pngblip 89504e470d0a1a0a0000000d49484452"
                                  "000000010000000108060000001f15c4890000000d49444154789c63f8cf"
                                  "c0f01f0005000201a3e6b3f50000000049454e44ae426082}}\\par\n");
    }
    // Closes the group opened by the header.
    rtf += u'}';
    return rtf;
}

const QString& tenMegabytes()
{
    // Generated on first use and shared by all three benchmarks, so generation is never timed.
    static const QString rtf = generatedRtf(10 * 1024 * 1024);
    return rtf;
}

void BM_ReadRtf10MB(benchmark::State& state)
{
    const QString& rtf = tenMegabytes();
    for (auto _ : state) {
        velarin::RichDocument document = velarin::RtfReader::read(QStringView(rtf));
        benchmark::DoNotOptimize(document.paragraphs.size());
    }
    // As all characters are ASCII, the character count equals the byte count of the document as an
    // 8-bit file.
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadRtf10MB)->Unit(benchmark::kMillisecond);

void BM_RtfToText10MB(benchmark::State& state)
{
    const QString& rtf = tenMegabytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(velarin::RtfToText(rtf).size());
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_RtfToText10MB)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State& state)
{
    // The document is read once before the loop, so only the writing is timed.
    const velarin::RichDocument document = velarin::RtfReader::read(QStringView(tenMegabytes()));
    for (auto _ : state)
        benchmark::DoNotOptimize(velarin::RtfWriter::write(document).size());
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

} // namespace

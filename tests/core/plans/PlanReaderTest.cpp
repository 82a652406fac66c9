/*
 * Checks that PlanReader turns a plan file into a status, a list of PlanLine and a current line,
 * and that PlanWriter's bytes read back to the same lines. A plan file has a quoted signature, an
 * empty quoted line, a line count and a current line index, then one record per line: text,
 * identifier, level and expanded flag. Table-driven cases pass raw bytes to PlanReader::read and
 * flatten the result with described() to compare it. Refused files must come back with no lines,
 * and a Damaged one must also carry an error message. The encoding case shows that bytes which are
 * not UTF-8 are read as Windows-1252.
 */
#include "PlanFixture.h"

#include "core/plans/PlanReader.h"
#include "core/plans/PlanWriter.h"

using namespace velarin;
using namespace velarin::test;

namespace {

using Status = PlanReader::Status;

QString header(int count, int current = 0)
{
    return QStringLiteral("\"Velarin\"\r\n\"\"\r\n%1\r\n%2\r\n").arg(count).arg(current);
}

// Lines read back as "text|identifier|level|expanded", one per line.
QStringList described(const PlanReader::Result& result)
{
    // An expanded line shows "+" and any other shows "-". So the record "Intro","1A",0,-1 becomes
    // "Intro|1A|0|+" because its expanded field is non-zero.
    QStringList out;
    for (const PlanLine& line : result.lines)
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(line.text, line.cluq)
                   .arg(line.level)
                   .arg(line.expanded ? "+" : "-");
    return out;
}

TEST(PlanReader, ReadsWellFormedAndHandWrittenFiles)
{
    struct Case {
        const char* name;
        QString file;
        QStringList lines;
        int current;
    };
    // The cases fix how lenient the reader is. Blanks around fields are trimmed, LF ends are
    // accepted and fields need no quotes. Reading stops after the announced number of records, so
    // garbage or extra records after them are never parsed. A CRLF inside quotes stays part of the
    // text.
    const Case cases[] = {
        {"as written", header(2, 1) + "\"Intro\",\"1A\",0,-1\r\n\"Suite\",\"2B\",1,0\r\n",
         {"Intro|1A|0|+", "Suite|2B|1|-"}, 1},
        {"empty plan", header(0), {}, 0},
        {"commas inside quotes",
         header(1) + "\"Un, deux, trois\",\"1A\",0,-1\r\n", {"Un, deux, trois|1A|0|+"}, 0},
        {"tilde is a double quote", header(1) + "\"Il dit ~oui~\",\"1A\",0,0\r\n",
         {"Il dit \"oui\"|1A|0|-"}, 0},
        {"blanks around fields, LF line ends, unquoted fields",
         "  \"Velarin\" \n\"\"\n 1 \n 0\n  Titre libre , 1A ,  2 , -1  \n",
         {"Titre libre|1A|2|+"}, 0},
        {"nothing after the count is read when it is 0", header(0) + "garbage,,,\r\n", {}, 0},
        {"extra records after the last line are ignored",
         header(1) + "\"a\",\"1\",0,-1\r\n\"b\",\"2\",0,-1\r\n", {"a|1|0|+"}, 0},
        {"any expanded value other than 0 expands", header(1) + "\"a\",\"1\",-3,5\r\n",
         {"a|1|-3|+"}, 0},
        {"line break inside a quoted text",
         header(1, -1) + "\"deux\r\nlignes\",\"1\",0,0\r\n", {"deux\r\nlignes|1|0|-"}, -1},
        {"no final line break", header(1) + "\"a\",\"1\",0,0", {"a|1|0|-"}, 0},
    };
    for (const Case& c : cases) {
        const auto result = PlanReader::read(c.file.toUtf8());
        // ASSERT stops at the first case that fails to read and prints the reader's error for it.
        ASSERT_EQ(result.status, Status::Read) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(described(result), c.lines) << c.name;
        EXPECT_EQ(result.currentLine, c.current) << c.name;
    }
}

TEST(PlanReader, RefusesFilesThatAreNotPlansOrAreDamaged)
{
    struct Case {
        const char* name;
        QByteArray file;
        Status status;
    };
    // A valid two-record file from which the damaged variants are cut. Dropping its last byte and
    // changing the count to 3 leaves fewer records than announced. Cutting at the last ",1,"
    // leaves the second record with only its text and identifier.
    const QByteArray ok = header(2).toUtf8() + "\"a\",\"1\",0,-1\r\n\"b\",\"2\",1,-1\r\n";
    // WrongFormat is expected while the signature itself cannot be recognised: empty, wrong case,
    // other text, binary, or an unclosed quote. Once the signature reads, every later failure is
    // Damaged, including counts outside 0 to 32767.
    const Case cases[] = {
        {"empty file", "", Status::WrongFormat},
        {"signature in lower case", "\"velarin\"\r\n\"\"\r\n0\r\n0\r\n", Status::WrongFormat},
        {"another text file", "Bonjour, ceci n'est pas un plan.\n", Status::WrongFormat},
        {"binary", QByteArray("\x00\x01\xff\xfe\"", 5), Status::WrongFormat},
        {"unclosed quote in the signature", "\"Velarin\r\n\"\"\r\n", Status::WrongFormat},
        {"signature only", "\"Velarin\"\r\n", Status::Damaged},
        {"count missing", "\"Velarin\"\r\n\"\"\r\n", Status::Damaged},
        {"count not a number", "\"Velarin\"\r\n\"\"\r\ndeux\r\n0\r\n", Status::Damaged},
        {"count beyond 16 bits", "\"Velarin\"\r\n\"\"\r\n40000\r\n0\r\n", Status::Damaged},
        {"negative count", "\"Velarin\"\r\n\"\"\r\n-2\r\n0\r\n", Status::Damaged},
        {"huge count", "\"Velarin\"\r\n\"\"\r\n99999999999999999999\r\n0\r\n", Status::Damaged},
        {"count larger than the lines", ok.left(ok.size() - 1).replace("\r\n2\r\n", "\r\n3\r\n"),
         Status::Damaged},
        {"line cut short", ok.left(ok.lastIndexOf(",1,")), Status::Damaged},
        {"missing field", header(1).toUtf8() + "\"a\",\"1\",0\r\n", Status::Damaged},
        {"unbalanced quote", header(1).toUtf8() + "\"a,\"1\",0,-1\r\n", Status::Damaged},
        {"level not a number", header(1).toUtf8() + "\"a\",\"1\",x,-1\r\n", Status::Damaged},
        {"level with trailing letters", header(1).toUtf8() + "\"a\",\"1\",2b,-1\r\n",
         Status::Damaged},
        {"empty level", header(1).toUtf8() + "\"a\",\"1\",,-1\r\n", Status::Damaged},
    };
    for (const Case& c : cases) {
        const auto result = PlanReader::read(c.file);
        EXPECT_EQ(result.status, c.status) << c.name;
        // Even when earlier records parsed, a refused file returns no lines at all.
        EXPECT_TRUE(result.lines.isEmpty()) << c.name;
        if (c.status == Status::Damaged) {
            EXPECT_FALSE(result.error.isEmpty()) << c.name;
        }
    }
}

TEST(PlanReader, WindowsBytesAreReadAsWindows1252)
{
    // The bytes inside the text are not valid UTF-8, so the reader has to fall back to
    // Windows-1252 to produce the text expected on the next line.
    QByteArray file = header(1).toLatin1() + "\"Id\xe9" "e \x80 \x9c" "uvre\",\"1\",0,-1\r\n";
    const auto result = PlanReader::read(file);
    ASSERT_EQ(result.status, Status::Read);
    EXPECT_EQ(result.lines[0].text, QString::fromUtf8("Idée € œuvre"));
    // The same text in UTF-8, with and without a byte-order mark.
    const QByteArray utf8 = (header(1) + QString::fromUtf8("\"Idée € œuvre\",\"1\",0,-1\r\n")).toUtf8();
    EXPECT_EQ(PlanReader::read(utf8).lines[0].text, QString::fromUtf8("Idée € œuvre"));
    // With the UTF-8 byte-order mark in front, the signature must still be recognised and the mark
    // must not reach the text.
    EXPECT_EQ(PlanReader::read("\xef\xbb\xbf" + utf8).lines[0].text, QString::fromUtf8("Idée € œuvre"));
}

TEST(PlanWriter, WritesTheFormatAndReadsBackTheSame)
{
    QList<PlanLine> lines = planLines("1A0 2B1- 3C2 4D0");
    // The blanks around this text are dropped on writing, and the double quotes are written as ~,
    // as the expected bytes below show.
    lines[0].text = "  Il a dit \"non\", puis  ";
    lines[1].text = QString::fromUtf8("Éléments d'œuvre");
    lines[3].level = 30;
    // The 2 is the current line; it is written as the fourth header line.
    const QByteArray bytes = PlanWriter::write(lines, 2);
    // Non-ASCII text is written as UTF-8 bytes. A collapsed line is written with expanded 0, the
    // others with -1.
    EXPECT_TRUE(bytes.startsWith("\"Velarin\"\r\n\"\"\r\n4\r\n2\r\n"
                                 "\"Il a dit ~non~, puis\",\"1A\",0,-1\r\n"
                                 "\"\xc3\x89l\xc3\xa9ments d'\xc5\x93uvre\",\"2B\",1,0\r\n"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("\"4d\",\"4D\",30,-1\r\n"));

    const auto back = PlanReader::read(bytes);
    ASSERT_EQ(back.status, Status::Read);
    EXPECT_EQ(back.currentLine, 2);
    // Reading gives back the trimmed text, so the expectation is trimmed before the whole list is
    // compared.
    lines[0].text = "Il a dit \"non\", puis";
    EXPECT_EQ(back.lines, lines);
}

} // namespace

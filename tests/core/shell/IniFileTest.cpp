/*
 * Tests the INI reader and writer on hand-written text. Lookups ignore case, accented letters
 * included, and changes keep comments, blank lines and duplicate keys. New keys and sections go to
 * predictable places. Input is decoded as UTF-8 when valid and otherwise as Windows-1252, while
 * output is written as UTF-8 with the line ending the file already uses. decodeTextFile and
 * fromWindows1252 are checked directly, and load and save are run against a temporary folder.
 */
#include "core/shell/IniFile.h"
#include "core/shell/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velarin;

namespace {

// Holds comments, blank lines, blanks around a value, an empty value and a key given twice, each
// of which a test below relies on.
const QByteArray kHandWritten = "; Réglages de la base\n"
                                "[Données]\n"
                                "DbName = MABASE \n"
                                "\n"
                                "; les champs de la grille\n"
                                "ChampsPrésentés=Idée.Cluq\n"
                                "Vide=\n"
                                "\n"
                                "; analyse\n"
                                "[Analyse]\n"
                                "RetireS=-1\n"
                                "RetireS=0\n";

TEST(IniFile, FindsSectionsAndKeysWithoutRegardToCaseAccentsIncluded)
{
    const IniFile ini = IniFile::fromBytes(kHandWritten);
    EXPECT_EQ(ini.value(u"DONNÉES", u"champsprésentés"), u"Idée.Cluq");
    EXPECT_EQ(ini.value(u"données", u"DBNAME"), u"MABASE"); // blanks around removed
    EXPECT_EQ(ini.value(u"Données", u"Vide"), u"");         // present but empty
    EXPECT_FALSE(ini.value(u"Données", u"Absente").has_value());
    EXPECT_FALSE(ini.value(u"Autre", u"DbName").has_value());
    EXPECT_FALSE(ini.value(u"Analyse", u"DbName").has_value()); // keys stay in their section
    EXPECT_EQ(ini.value(u"analyse", u"retires"), u"-1");        // the first of two
}

TEST(IniFile, ChangingValuesKeepsEveryOtherLine)
{
    IniFile ini = IniFile::fromBytes(kHandWritten);
    ini.setValue(u"données", u"DBNAME", u"AUTRE");         // existing key keeps its spelling
    ini.setValue(u"Données", u"ClefAuto", u"0");           // new key after the section's last key
    ini.setValue(u"Analyse", u"ToutMaj", u"-1");           // at the end of the last section
    ini.setValue(u"Similitude", u"Mode", u"Pondéré");       // a new section at the end
    // Only the DbName line changes shape, losing the blanks around the equals sign; every other
    // original line comes back unchanged, and a blank line comes before the new section.
    EXPECT_EQ(QString::fromUtf8(ini.toBytes()), QString::fromUtf8("; Réglages de la base\n"
                                                                  "[Données]\n"
                                                                  "DbName=AUTRE\n"
                                                                  "\n"
                                                                  "; les champs de la grille\n"
                                                                  "ChampsPrésentés=Idée.Cluq\n"
                                                                  "Vide=\n"
                                                                  "ClefAuto=0\n"
                                                                  "\n"
                                                                  "; analyse\n"
                                                                  "[Analyse]\n"
                                                                  "RetireS=-1\n"
                                                                  "RetireS=0\n"
                                                                  "ToutMaj=-1\n"
                                                                  "\n"
                                                                  "[Similitude]\n"
                                                                  "Mode=Pondéré\n"));
}

TEST(IniFile, EmptySectionGetsItsFirstKeyRightAfterTheHeader)
{
    // The section holds only a comment, so the new key goes straight under the header, ahead of
    // that comment.
    IniFile ini = IniFile::fromBytes("[Plans]\n; rien encore\n[Texte]\nObjet=1\n");
    ini.setValue(u"Plans", u"PlanAuto", u"a.pln");
    EXPECT_EQ(ini.toBytes(), "[Plans]\nPlanAuto=a.pln\n; rien encore\n[Texte]\nObjet=1\n");
}

TEST(IniFile, AccentedKeysAreWrittenAsUtf8WithoutEscapes)
{
    IniFile ini;
    ini.setValue(u"Données", u"ChampsPrésentés", u"Idée.Cluq,Idée.Titre,DteMaj");
    EXPECT_EQ(ini.toBytes(), QString::fromUtf8("[Données]\n"
                                               "ChampsPrésentés=Idée.Cluq,Idée.Titre,DteMaj\n")
                                 .toUtf8());
}

TEST(IniFile, KeepsCrLfLineEndsAndReadsMixedOnes)
{
    // The first line ends in CRLF, so the added key is written with CRLF, and the LF-only Tracker
    // line is written back with CRLF too.
    IniFile ini = IniFile::fromBytes("[Velarin]\r\nSaveTime=50\r\nTracker=1\n");
    EXPECT_EQ(ini.value(u"Velarin", u"SaveTime"), u"50");
    EXPECT_EQ(ini.value(u"Velarin", u"Tracker"), u"1");
    ini.setValue(u"Velarin", u"Sonnerie", u"-1");
    EXPECT_EQ(ini.toBytes(), "[Velarin]\r\nSaveTime=50\r\nTracker=1\r\nSonnerie=-1\r\n");
}

TEST(IniFile, ValueWithLineBreaksStaysOnOneLine)
{
    IniFile ini;
    // CRLF, LF and a lone CR each become one space, so the value cannot spill onto another line,
    // where "[y]=1" would start a line.
    ini.setValue(u"Dynagrid", u"SQLStatement", u"SELECT *\r\nFROM Idée\nWHERE x\r[y]=1");
    ini.setValue(u"Dynagrid", u"MontreTable", u"0");
    EXPECT_EQ(ini.value(u"Dynagrid", u"SQLStatement"), u"SELECT * FROM Idée WHERE x [y]=1");
    EXPECT_EQ(ini.value(u"Dynagrid", u"MontreTable"), u"0");
    // One header and two keys: the value took no extra line.
    EXPECT_EQ(ini.lines().size(), 3);
}

TEST(IniFile, ReadsWindows1252WhenNotUtf8AndWritesUtf8)
{
    // "[Données]" "Clé=€ coût" "Mode=Pondéré" in Windows-1252.
    IniFile ini = IniFile::fromBytes("[Donn\xe9" "es]\r\nCl\xe9=\x80 co\xfbt\r\n"
                                     "Mode=Pond\xe9r\xe9\r\n");
    // The bytes are not valid UTF-8, so the whole file is read as Windows-1252.
    EXPECT_EQ(ini.value(u"Données", u"Clé"), u"€ coût");
    ini.setValue(u"Données", u"Mode", u"Égal");
    // The saved text is UTF-8 and keeps the CRLF line ends.
    EXPECT_EQ(ini.toBytes(), QString::fromUtf8("[Données]\r\nClé=€ coût\r\nMode=Égal\r\n").toUtf8());
}

TEST(TextDecoding, Utf8FirstThenWindows1252)
{
    EXPECT_EQ(decodeTextFile("\xef\xbb\xbf" "caf\xc3\xa9"), u"café"); // mark dropped
    // Two byte-order marks in a row are both dropped.
    EXPECT_EQ(decodeTextFile("\xef\xbb\xbf\xef\xbb\xbf[V]"), u"[V]");
    EXPECT_EQ(decodeTextFile("caf\xe9"), u"café"); // cut short at the end: not UTF-8
    EXPECT_EQ(decodeTextFile("\x93" "cit\xe9\x94 \x9c\x85"), u"“cité” œ…");
    // Bytes that Windows-1252 leaves undefined map to the code point of the same value.
    EXPECT_EQ(fromWindows1252("\x81\x8d"), QString(QChar(0x81)) + QChar(0x8D));
    // Bytes from 0xA0 up also map to the code point of the same value.
    EXPECT_EQ(fromWindows1252("\xff\xa0"), QString(QChar(0xFF)) + QChar(0xA0));
}

TEST(IniFile, SavesInPlaceAndReportsFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("IDEES.ini");
    IniFile ini = IniFile::load(path); // missing: empty
    EXPECT_TRUE(ini.lines().isEmpty());
    ini.setValue(u"Données", u"DbName", u"IDEES");
    ASSERT_TRUE(ini.save(path));
    EXPECT_EQ(IniFile::load(path).value(u"Données", u"DbName"), u"IDEES");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"IDEES.ini"}); // no leftovers
    // Saving into a folder that does not exist returns false.
    EXPECT_FALSE(ini.save(dir.filePath("absent/IDEES.ini")));
}

} // namespace

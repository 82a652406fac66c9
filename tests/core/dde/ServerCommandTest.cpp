#include "core/dde/DocumentPathRule.h"
#include "core/dde/LinkDescriptor.h"
#include "core/dde/ServerCommand.h"
#include "core/dde/ServerLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velarin;

TEST(ServerCommandTest, WordsAndArguments)
{
    struct Case {
        const char* text;
        std::optional<ServerCommand> expected;
    };
    const Case cases[] = {
        {"atteindre {1A2B}", ServerCommand{ServerVerb::Reach, "1A2B"}},
        {"atteindre 1A2B", ServerCommand{ServerVerb::Reach, "1A2B"}},
        {"REACH{ 1a2b }", ServerCommand{ServerVerb::Reach, "1a2b"}},
        {"  ,{CopierIdée", ServerCommand{ServerVerb::CopyIdea, ""}},
        {"copyall", ServerCommand{ServerVerb::CopyAll, ""}},
        // Only the command word loses its case: the file named is the one written.
        {"sendidea{/home/Anne/Note.rtf}", ServerCommand{ServerVerb::SendIdea, "/home/Anne/Note.rtf"}},
        {"EnvoyerPlan{/tmp/Mes textes, 2/Plan A.odt}", ServerCommand{ServerVerb::SendPlan, "/tmp/Mes textes, 2/Plan A.odt"}},
        {"sendlist", ServerCommand{ServerVerb::SendList, ""}},
        // A space before the brace: the argument is that space, not the path.
        {"sendidea {/tmp/Note.rtf}", ServerCommand{ServerVerb::SendIdea, " "}},
        {"copierchamp{Titre}", ServerCommand{ServerVerb::CopyField, "Titre"}},
        {"pastefield{DteCre}", ServerCommand{ServerVerb::PasteField, "DteCre"}},
        {"effacer{Titre}", std::nullopt},
        {"", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseServerCommand(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(serverCommandWord(QStringLiteral(" {Effacer{x}")), QStringLiteral("Effacer"));
}

TEST(ServerCommandTest, LogKeepsItsTail)
{
    ServerLog log;
    log.add(QString(ServerLog::kLimit - 1, u'a'));
    log.add(QStringLiteral("b"));
    EXPECT_EQ(log.text().size(), ServerLog::kLimit + 2); // not over the limit when b came
    log.add(QStringLiteral("fin"));
    EXPECT_EQ(log.text().size(), ServerLog::kKept + 4);
    EXPECT_TRUE(log.text().endsWith(QStringLiteral("a\nb\nfin")));
}

TEST(ServerCommandTest, DocumentPaths)
{
    QTemporaryDir dir;
    QTemporaryDir other;
    const QString base = dir.filePath(QStringLiteral("IDEES.MDB"));
    struct Case {
        QString path;
        bool allowed;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("Note.RTF")), true},
        {dir.filePath(QStringLiteral("Note.docx")), true},
        {dir.filePath(QStringLiteral("Note.odt")), true},
        {QStringLiteral("Note.rtf"), false},
        {dir.filePath(QStringLiteral("Note")), false},
        {dir.filePath(QStringLiteral("Absent/Note.rtf")), false},
        {dir.filePath(QStringLiteral("IDEES.ini")), false},
        {dir.filePath(QStringLiteral("Plan.pln")), false},
        {base, false},
        {dir.filePath(QStringLiteral("idees.mdb-wal")), false},
        {QStringLiteral(" "), false},
        {dir.filePath(QStringLiteral("base.rtf")), false},       // a link to the base
        {dir.filePath(QStringLiteral("reglages.rtf")), false},   // a link to its settings
        {dir.filePath(QStringLiteral("perdu.rtf")), false},      // a link to nothing
        {dir.filePath(QStringLiteral("ailleurs/note.rtf")), true},  // a document beside the base, through links
        {dir.filePath(QStringLiteral("vers-note.rtf")), true},   // a link to a document
        {other.filePath(QStringLiteral("Note.rtf")), true},
    };
    QFile baseFile(base);
    ASSERT_TRUE(baseFile.open(QIODevice::WriteOnly));
    QFile settings(dir.filePath(QStringLiteral("IDEES.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    QFile note(other.filePath(QStringLiteral("Note.rtf")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(base, dir.filePath(QStringLiteral("base.rtf"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("IDEES.ini")), dir.filePath(QStringLiteral("reglages.rtf"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("absent.rtf")), dir.filePath(QStringLiteral("perdu.rtf"))));
    ASSERT_TRUE(QFile::link(dir.path(), other.filePath(QStringLiteral("base"))));
    ASSERT_TRUE(QFile::link(other.filePath(QStringLiteral("base")), dir.filePath(QStringLiteral("ailleurs"))));
    ASSERT_TRUE(QFile::link(other.filePath(QStringLiteral("Note.rtf")), dir.filePath(QStringLiteral("vers-note.rtf"))));
    for (const Case& c : cases)
        EXPECT_EQ(documentPathProblem(c.path, base).isEmpty(), c.allowed) << qPrintable(c.path);
    EXPECT_TRUE(documentPathProblem(QStringLiteral("rel/Note.rtf"), base).startsWith(QStringLiteral("Le chemin")));
}

TEST(ServerCommandTest, LinksNameAProgramOnTheBus)
{
    const auto link = LinkDescriptor::parse(QStringLiteral("Velarin|System!FicheNum"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->busName(), QStringLiteral("org.velarin.velarin"));
    EXPECT_EQ(link->objectPath(), QStringLiteral("/System"));
    EXPECT_EQ(link->item, QStringLiteral("FicheNum"));
    const auto dotted = LinkDescriptor::parse(QStringLiteral("org.velarin.velarin2|System!FicheNum"));
    EXPECT_EQ(dotted->busName(), QStringLiteral("org.velarin.velarin2"));
    const auto noItem = LinkDescriptor::parse(QStringLiteral("Autre|Sujet"));
    ASSERT_TRUE(noItem);
    EXPECT_EQ(noItem->item, QStringLiteral(" "));
    EXPECT_EQ(noItem->busName(), QStringLiteral("org.velarin.autre"));
    EXPECT_EQ(noItem->objectPath(), QStringLiteral("/Sujet"));
    EXPECT_FALSE(LinkDescriptor::parse(QStringLiteral("rien")));
    EXPECT_TRUE(LinkDescriptor::parse(QStringLiteral("a b|../x!i"))->busName().isEmpty());
    EXPECT_TRUE(LinkDescriptor::parse(QStringLiteral("a|../x!i"))->objectPath().isEmpty());
    for (const QString& nobody : {QString(), QStringLiteral(" ")}) // never the topic taken for a program
        EXPECT_TRUE((LinkDescriptor{nobody, QStringLiteral("System"), {}}).busName().isEmpty());
}

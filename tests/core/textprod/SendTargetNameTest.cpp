// The names typed in the send-to dialog.
#include "core/textprod/SendTargetName.h"

#include <gtest/gtest.h>

// PrintTo sits in Qt's namespace so that gtest finds it for QString by argument-dependent lookup,
// and a failed check prints the text in quotes instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace velarin::test {
namespace {

TEST(SendTargetNameTest, TheSendToDialogReadsTheTypedName)
{
    // Each row gives the typed text and the dialog's pattern, then the directory, pattern and name
    // expected back, and every call starts from directory "/b". A typed wildcard such as "*.odt"
    // or "x?.doc" becomes the new pattern and gives no name.
    const struct {
        const char* typed;
        const char* pattern;
        const char* directory;
        const char* newPattern;
        const char* name;
    } cases[] = {
        {"Voyage", "*.doc", "/b", "*.doc", "Voyage.doc"},
        {"Voyage", "*.*", "/b", "*.*", "Voyage"},
        {"Voyage.docx", "*.doc", "/b", "*.doc", "Voyage.docx"},
        {"Voyage.odt", "*.doc", "/b", "*.doc", "Voyage.odt"},
        {"sous/Lettre.rtf", "*.doc", "/b/sous", "*.doc", "Lettre.rtf"},
        {"/tmp/Lettre", "*.rtf", "/tmp", "*.rtf", "Lettre.rtf"},
        {"*.odt", "*.doc", "/b", "*.odt", ""},
        {"/c/x?.doc", "*.doc", "/c", "x?.doc", ""},
        {"rapport-annuel.docx", "*.doc", "/b", "*.doc", "rapport-annuel.docx"},
        {"Rapport annuel", "*.docx", "/b", "*.docx", "Rapport annuel.docx"},
        {"Compte rendu", "*.odt", "/b", "*.odt", "Compte rendu.odt"},
        {"a.b.c", "*.doc", "/b", "*.doc", "a.b.c"},
        {".cache.doc", "*.doc", "/b", "*.doc", ".cache.doc"},
        {"..", "*.*", "/b", "*.*", ""},
        {"/b/.", "*.*", "/b", "*.*", ""},
        {"Nom avec espaces bien long.doc", "*.*", "/b", "*.*", "Nom avec espaces bien long.doc"}, // listed
    };
    // The file system takes names of 255 bytes at most.
    const QString longest = QString(251, u'a') + QStringLiteral(".doc");
    // 251 letters plus ".doc" make 255 characters, each one byte in UTF-8, so the name is kept
    // whole.
    EXPECT_EQ(SendTargetName::read(longest, QStringLiteral("/b"), QStringLiteral("*.doc"), {}).name, longest);
    // With "é" first, the name still has 255 characters but takes 256 bytes in UTF-8, so it is
    // refused and comes back empty.
    EXPECT_EQ(SendTargetName::read(u'é' + longest.mid(1), QStringLiteral("/b"), QStringLiteral("*.doc"), {}).name, QString());
    for (const auto& c : cases) {
        const auto read = SendTargetName::read(QString::fromUtf8(c.typed), QStringLiteral("/b"), QString::fromUtf8(c.pattern),
                                               {QStringLiteral("Nom avec espaces bien long.doc")});
        EXPECT_EQ(read.directory, QString::fromUtf8(c.directory)) << c.typed;
        EXPECT_EQ(read.pattern, QString::fromUtf8(c.newPattern)) << c.typed;
        EXPECT_EQ(read.name, QString::fromUtf8(c.name)) << c.typed;
    }
}

} // namespace
} // namespace velarin::test

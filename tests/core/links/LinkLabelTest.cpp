// Labels of links kept within their field without cutting an identifier short.
#include "core/links/LinkLabel.h"

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

TEST(LinkLabelTest, ALongLabelIsCutAtAWholeIdentifier)
{
    const struct {
        const char* label;
        const char* stored;
    } cases[] = {
        {"Suite de l'idée # B17C6E12", "Suite de l'idée #"},     // the identifier would lose two digits
        {"Suite de l'idée # B17C6E", "Suite de l'idée # B17C6E"}, // fits exactly
        {"Voir 1A2B et puis 3C4D5E6F", "Voir 1A2B et puis"},
        {"Idée mise à jour par l'identificateur 1A2B", "Idée mise à jour par l'i"}, // a word, not an identifier
        {"  Courte  ", "Courte"},
        {"Référence 123456789ABCDEF0123", "Référence 123456789ABCDE"}, // too long to be an identifier
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkLabel::cut(QString::fromUtf8(c.label), 24), QString::fromUtf8(c.stored)) << c.label;
}

} // namespace
} // namespace velarin::test

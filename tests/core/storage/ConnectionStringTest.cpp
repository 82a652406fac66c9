// A connection string that libpq cannot read is refused with the part that
// is wrong named, and never with its text: it may hold the password.
#include "core/storage/DbError.h"
#include "core/storage/pg/PgConnection.h"

#include <gtest/gtest.h>

namespace velarin {
namespace {

TEST(ConnectionStringTest, UnreadableStringNamesTheWrongPartWithoutShowingIt)
{
    const struct {
        const char* connect;
        const char* secret;
        const char* part;
    } cases[] = {
        {"host=serveur password=pa'ss motseul", "pa'ss", "ce qui suit la valeur de « password »"},
        {"host=serveur password='se cret user=alice", "se cret", "la valeur de « password » (guillemet non fermé)"},
        {"host=serveur password=S3cret inconnu=1", "S3cret", "ce qui suit la valeur de « password »"},
        {"postgresql://alice:Wr%ZZngPw@serveur/equipe", "Wr%ZZngPw",
         "le mot de passe de l'adresse (un code %xx incorrect)"},
        {"postgresql://alice@serveur/equipe?sslmode=disable&password=Wr%ZZngPw", "Wr%ZZngPw",
         "la valeur de « password » (un code %xx incorrect)"},
        {"postgresql://alice@serveur/equipe?password=abc&defgh", "defgh", "ce qui suit la valeur de « password »"},
        {"ODBC;password=P4ss-mot motseul", "P4ss-mot", "ce qui suit la valeur de « password »"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connect);
        try {
            PgConnection connection(QString::fromUtf8(c.connect));
            ADD_FAILURE() << "chaîne acceptée";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), DbErr::kConnectFailed);
            EXPECT_EQ(e.description(), QStringLiteral("La chaîne de connexion au serveur de bases est illisible : %1.")
                                           .arg(QString::fromUtf8(c.part)));
            EXPECT_FALSE(e.description().contains(QString::fromUtf8(c.secret)));
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.secret)));
        }
    }
}

} // namespace
} // namespace velarin

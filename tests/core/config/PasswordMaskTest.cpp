#include "core/config/PasswordMask.h"

#include <gtest/gtest.h>

namespace velarin {
namespace {

TEST(PasswordMaskTest, PasswordsOfConnectionTextsAreMasked)
{
    const struct {
        const char* connection;
        const char* shown;
    } cases[] = {
        {"ODBC;DSN=Idees;UID=paul;PWD=secret;", "ODBC;DSN=Idees;UID=paul;PWD=****;"},
        {"odbc;pwd={se;cret};uid=paul", "odbc;pwd=****;uid=paul"},
        {"host=serveur password=secret dbname=idees", "host=serveur password=**** dbname=idees"},
        {"host=serveur Password = 'se cr\\'et' user=paul", "host=serveur Password = **** user=paul"},
        {"postgresql://paul:secret@serveur:5432/idees", "postgresql://paul:****@serveur:5432/idees"},
        {"postgresql://paul@serveur/idees?password=S3cret%20pa", "postgresql://paul@serveur/idees?password=****"},
        {"postgresql://paul@serveur/idees?sslmode=require&Password=x%26y&user=paul#f",
         "postgresql://paul@serveur/idees?sslmode=require&Password=****&user=paul#f"},
        {"postgresql://serveur/idees?motpassword=rien", "postgresql://serveur/idees?motpassword=rien"},
        {"postgresql://paul@serveur/idees password=secret", "postgresql://paul@serveur/idees password=****"},
        {"DSN=Idees;PWD=;UID=paul", "DSN=Idees;PWD=;UID=paul"},
        {"motpassword=rien;PWDX=rien", "motpassword=rien;PWDX=rien"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maskPasswords(QString::fromUtf8(c.connection)).toStdString(), c.shown) << c.connection;
}

} // namespace
} // namespace velarin

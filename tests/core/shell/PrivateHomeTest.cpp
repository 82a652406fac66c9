// The tests run with a home of their own (CTest gives every test one in the
// build tree): no test may read or write the person's profile or state.
#include "core/shell/AppSettings.h"
#include "core/shell/FileUtils.h"

#include <QDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace velarin;

namespace {

// The home directory of the account running the tests, whatever HOME says.
QString accountHome()
{
    const passwd* account = getpwuid(getuid());
    return account ? QDir(QString::fromLocal8Bit(account->pw_dir)).canonicalPath() : QString();
}

bool isUnder(const QString& path, const QString& directory)
{
    return QDir::cleanPath(path).startsWith(QDir::cleanPath(directory) + u'/');
}

TEST(PrivateHome, TheProfileAndTheStateLieInTheTestsOwnHome)
{
    const QString home = QDir::homePath();
    ASSERT_FALSE(accountHome().isEmpty());
    EXPECT_NE(QDir(home).canonicalPath(), accountHome()) << "HOME is the person's own home";
    EXPECT_TRUE(isUnder(AppSettings::defaultProfilePath(), home)) << AppSettings::defaultProfilePath().toStdString();
    EXPECT_TRUE(isUnder(windowsDirectory(), home)) << windowsDirectory().toStdString();
}

} // namespace

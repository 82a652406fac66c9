/*
 * Gives each settings test its own environment. SetUp saves XDG_CONFIG_HOME and HOME, points them
 * into a temporary root, makes the base and home folders, and builds the AppSettings over a manual
 * clock with base as its base directory. TearDown puts the variables back. The profile then lies
 * at config/velarin/velarin.ini under the root.
 */
#pragma once
// A private home for settings tests: XDG_CONFIG_HOME and HOME point into a
// temporary folder, and a base directory is ready beside them.
#include "core/shell/AppSettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace velarin::test {

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Saved before they are overwritten, so TearDown can rebuild the exact previous
        // environment.
        m_saved = {saved("XDG_CONFIG_HOME"), saved("HOME")};
        qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
        qputenv("HOME", root.filePath("home").toUtf8());
        QDir(root.path()).mkpath("base");
        QDir(root.path()).mkpath("home");
        baseDir = root.filePath("base");
        // Built only after the variables point into the root, and given the base directory at
        // once.
        settings.emplace(clock);
        settings->setBaseDirectory(baseDir);
    }

    void TearDown() override
    {
        // A variable that was unset before is unset again rather than left empty.
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString profilePath() const { return root.filePath("config/velarin/velarin.ini"); }
    void writeProfile(const QByteArray& bytes)
    {
        QDir(root.path()).mkpath("config/velarin");
        writeFile(profilePath(), bytes);
    }

    QTemporaryDir root;
    QString baseDir;
    // SettingsTest expects the AvantDate default to equal this fixed time.
    ManualClock clock{45000.5};
    std::optional<AppSettings> settings;

private:
    using SavedVariable = std::pair<const char*, std::optional<QByteArray>>;
    // Tells an unset variable from one set to empty, which the value from qgetenv alone cannot
    // show.
    static SavedVariable saved(const char* name)
    {
        if (!qEnvironmentVariableIsSet(name))
            return {name, std::nullopt};
        return {name, qgetenv(name)};
    }
    std::vector<SavedVariable> m_saved;
};

} // namespace velarin::test

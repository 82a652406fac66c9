#pragma once
// The base settings file as the analysis options tests write and read it.
#include "core/shell/AppSettings.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velarin::test {

inline void writeBaseSettings(const AppSettings& settings, const QByteArray& content)
{
    QFile ini(settings.baseSettingsPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(content);
}

// The stored value of key, "<absent>" when the file lacks it.
inline QString storedSetting(const AppSettings& settings, const BaseKey& key)
{
    return settings.readBaseSetting(key.section, key.key, QStringLiteral("<absent>"));
}

} // namespace velarin::test

/*
 * Reads and writes two INI stores through IniFile: the profile at m_profilePath and the base's
 * IDEES.ini, found whatever its letter case in m_baseDirectory. Each read loads its file again,
 * except that while a Hold lives baseFile loads IDEES.ini once into m_heldBase, a copy that any
 * base write drops. Every write goes through writeValue, which loads, sets one key and saves,
 * refusing a file IniFile finds unreadable and reporting that once per path until a write to it
 * succeeds.
 */
#include "core/shell/AppSettings.h"

#include "core/shell/ErrorReporter.h"
#include "core/shell/FileUtils.h"
#include "core/shell/IniFile.h"
#include "core/shell/LeadingNumber.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velarin {

namespace {

// The first `maxLength` characters, without cutting a surrogate pair in two.
QString limited(QString text, int maxLength)
{
    // A negative maxLength means no limit. With maxLength 3 on "ab" followed by a surrogate pair,
    // truncating leaves a lone high surrogate as the third unit, which is chopped to give "ab".
    if (maxLength < 0 || text.size() <= maxLength)
        return text;
    text.truncate(maxLength);
    if (text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

QString withHome(QStringView text)
{
    // Only a leading "~/" is expanded; sliced(1) keeps the slash, so "~/notes" becomes the home
    // path followed by "/notes". Other texts, "~" alone included, are kept as written.
    if (text.startsWith(u"~/"))
        return QDir::homePath() + text.sliced(1).toString();
    return text.toString();
}

qint16 toInt16(double number)
{
    constexpr double low = std::numeric_limits<qint16>::min();
    constexpr double high = std::numeric_limits<qint16>::max();
    // Truncates toward zero before clamping: 12.9 gives 12, -3.9 gives -3 and 40000 gives 32767.
    return static_cast<qint16>(std::clamp(std::trunc(number), low, high));
}

} // namespace

bool AppSettings::writeValue(const QString& path, QStringView section, QStringView key,
                             const QString& value) const
{
    IniFile ini = IniFile::load(path);
    // An existing file that cannot be read is left untouched rather than replaced by one holding
    // only this key, so its other settings survive.
    if (ini.unreadable()) {
        reportUnreadable(path);
        return false;
    }
    ini.setValue(section, key, value);
    if (!ini.save(path))
        return false;
    m_reportedUnreadable.remove(path); // readable again: a new failure is told again
    return true;
}

void AppSettings::reportUnreadable(const QString& path) const
{
    // With no reporter nothing is recorded either, so a reporter set later still reports the path;
    // the true argument makes the reporter show the box whatever its repeat rule.
    if (!m_reporter || m_reportedUnreadable.contains(path))
        return;
    m_reportedUnreadable.insert(path);
    m_reporter->reportError(
        QStringLiteral("Le fichier de paramètres « %1 » existe mais ne peut pas être lu.\r\n"
                       "Il n'est pas modifié, afin que ses réglages ne soient pas perdus.")
            .arg(path),
        true);
}

AppSettings::AppSettings(const Clock& clock, QString profilePath)
    : m_clock(clock), m_profilePath(std::move(profilePath))
{
}

QString AppSettings::defaultProfilePath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/velarin/velarin.ini");
}

QString AppSettings::baseSettingsPath() const
{
    return pathIgnoringCase(m_baseDirectory, kBaseFileName.toString());
}

QString AppSettings::readBaseSetting(QStringView section, QStringView key,
                                     const QString& defaultValue) const
{
    const auto value = baseFile().value(section, key);
    return limited(value.value_or(defaultValue), kBaseValueMax);
}

IniFile AppSettings::baseFile() const
{
    // Without a hold each call loads the file afresh; with one, the first call loads it and later
    // calls return a copy of the kept value.
    if (m_holds == 0)
        return IniFile::load(baseSettingsPath());
    if (!m_heldBase)
        m_heldBase = IniFile::load(baseSettingsPath());
    return *m_heldBase;
}

bool AppSettings::writeBaseSetting(QStringView section, QStringView key,
                                   const QString& value) const
{
    // Dropped before writing so that the next read within a hold loads the file again and sees
    // this write.
    m_heldBase.reset();
    return writeValue(baseSettingsPath(), section, key, value);
}

qint16 AppSettings::readProfileInt(QStringView key, qint16 defaultValue) const
{
    const auto value = IniFile::load(m_profilePath).value(kProfileSection, key);
    const qint16 number = value ? toInt16(leadingNumber(*value)) : 0;
    // A stored 0 also reads as the default, as does a leading number that truncates to 0, such as
    // 0.5.
    return number != 0 ? number : defaultValue;
}

QString AppSettings::readProfileString(QStringView key, const QString& defaultValue,
                                       int maxLength) const
{
    const auto value = IniFile::load(m_profilePath).value(kProfileSection, key);
    return limited(value.value_or(defaultValue), maxLength);
}

bool AppSettings::writeProfileValue(QStringView key, const QString& text) const
{
    return writeProfileValue(kProfileSection, key, text);
}

bool AppSettings::writeProfileValue(QStringView section, QStringView key, const QString& text) const
{
    QDir().mkpath(QFileInfo(m_profilePath).absolutePath());
    return writeValue(m_profilePath, section, key, text);
}

QString AppSettings::defaultText(const BaseKey& key) const
{
    switch (key.kind) {
    case BaseDefault::Now:
        // This default is the current time as a day count, so it differs on every read.
        return numberText(m_clock.now());
    case BaseDefault::BaseDirectoryFile:
        return m_baseDirectory.isEmpty() ? key.defaultValue.toString()
                                         : QDir(m_baseDirectory).filePath(key.defaultValue.toString());
    case BaseDefault::Text:
        break;
    }
    // Only Text defaults reach here, so only they get "~/" expanded.
    return withHome(key.defaultValue);
}

QString AppSettings::text(const BaseKey& key) const
{
    return readBaseSetting(key.section, key.key, defaultText(key));
}

double AppSettings::number(const BaseKey& key) const { return leadingNumber(text(key)); }

// Any nonzero leading number counts as set, "-1" and "1" alike.
bool AppSettings::flag(const BaseKey& key) const { return number(key) != 0; }

bool AppSettings::setText(const BaseKey& key, const QString& value) const
{
    return writeBaseSetting(key.section, key.key, value);
}

bool AppSettings::setNumber(const BaseKey& key, double value) const
{
    return setText(key, numberText(value));
}

bool AppSettings::setFlag(const BaseKey& key, bool value) const
{
    return setText(key, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

qint16 AppSettings::profileInt(const ProfileIntKey& key) const
{
    return readProfileInt(key.key, key.defaultValue);
}

QString AppSettings::profileText(const ProfileTextKey& key) const
{
    // Only the default has "~/" expanded; a stored value is returned as written.
    return readProfileString(key.key, withHome(key.defaultValue), key.maxLength);
}

bool AppSettings::setProfileInt(const ProfileIntKey& key, int value) const
{
    return writeProfileValue(key.key, QString::number(value));
}

bool AppSettings::setProfileText(const ProfileTextKey& key, const QString& value) const
{
    return writeProfileValue(key.key, value);
}

} // namespace velarin

#pragma once
// The program's two settings stores, both read and written as text:
//  - the system profile: section "Velarin" of $XDG_CONFIG_HOME/velarin/velarin.ini
//    (~/.config when XDG_CONFIG_HOME is unset), for the user and the machine;
//  - IDEES.ini in the base directory (whatever its letter case there), for one base.
// Each call reads the file afresh and each write replaces it at once, so other
// programs' edits are seen and a crash never leaves half a file.  A file that
// exists but cannot be read gives the defaults and is never written over.
#include "core/shell/Clock.h"
#include "core/shell/IniFile.h"
#include "core/shell/SettingKeys.h"

#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>

namespace velarin {

class ErrorReporter;

class AppSettings {
public:
    static constexpr int kBaseValueMax = 255; // longest per-base value read
    static constexpr QStringView kProfileSection = u"Velarin";
    static constexpr QStringView kBaseFileName = u"IDEES.ini";

    explicit AppSettings(const Clock& clock, QString profilePath = defaultProfilePath());

    static QString defaultProfilePath();
    // Where a write refused because its file exists but cannot be read is
    // reported, once per file; without it the write only returns false.
    void setReporter(ErrorReporter* reporter) { m_reporter = reporter; }
    const QString& profilePath() const { return m_profilePath; }

    // Directory of the open base; empty before one is chosen.
    const QString& baseDirectory() const { return m_baseDirectory; }
    void setBaseDirectory(const QString& directory)
    {
        m_baseDirectory = directory;
        m_heldBase.reset();
    }
    // While a hold lives, IDEES.ini is read once and its values kept: for
    // work that reads the same settings for each of many ideas, such as a
    // send.  A write to it through these settings reads it again.
    class Hold {
    public:
        explicit Hold(const AppSettings& settings) : m_settings(settings) { ++m_settings.m_holds; }
        ~Hold()
        {
            if (--m_settings.m_holds == 0)
                m_settings.m_heldBase.reset();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        const AppSettings& m_settings;
    };

    // IDEES.ini of the base directory, or of the current directory when the
    // base directory is empty (for reading and for writing alike).
    QString baseSettingsPath() const;

    // The value, at most 255 characters; `defaultValue` when the key is absent.
    // A key present with an empty value reads as empty.
    QString readBaseSetting(QStringView section, QStringView key,
                            const QString& defaultValue) const;
    // Creates the section and the file as needed.  Failures are not reported,
    // except an existing file that cannot be read (see setReporter).
    bool writeBaseSetting(QStringView section, QStringView key, const QString& value) const;

    // The whole-number part of the key's leading number, within 16 bits;
    // `defaultValue` when the key is absent, not a number, or 0.
    qint16 readProfileInt(QStringView key, qint16 defaultValue) const;
    // The value or `defaultValue` when absent, cut to `maxLength` characters.
    QString readProfileString(QStringView key, const QString& defaultValue,
                              int maxLength = kProfileStringMax) const;
    bool writeProfileValue(QStringView key, const QString& text) const;
    // A value of another section of the person's settings.
    bool writeProfileValue(QStringView section, QStringView key, const QString& text) const;

    // Typed access to the keys of SettingKeys.h, with their defaults.
    QString text(const BaseKey& key) const;
    double number(const BaseKey& key) const;     // leading-number rule
    bool flag(const BaseKey& key) const;         // number not 0
    bool setText(const BaseKey& key, const QString& value) const;
    bool setNumber(const BaseKey& key, double value) const; // also dates (day counts)
    bool setFlag(const BaseKey& key, bool value) const;     // -1 or 0
    QString defaultText(const BaseKey& key) const;

    qint16 profileInt(const ProfileIntKey& key) const;
    bool profileFlag(const ProfileIntKey& key) const { return profileInt(key) != 0; }
    QString profileText(const ProfileTextKey& key) const;
    bool setProfileInt(const ProfileIntKey& key, int value) const;
    bool setProfileText(const ProfileTextKey& key, const QString& value) const;

private:
    bool writeValue(const QString& path, QStringView section, QStringView key, const QString& value) const;
    void reportUnreadable(const QString& path) const;
    IniFile baseFile() const;

    const Clock& m_clock;
    QString m_profilePath;
    QString m_baseDirectory;
    ErrorReporter* m_reporter = nullptr;
    mutable QSet<QString> m_reportedUnreadable;
    mutable int m_holds = 0;
    mutable std::optional<IniFile> m_heldBase;
};

} // namespace velarin

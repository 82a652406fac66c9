#pragma once
// Protection of ideas: the named levels of the base's settings, the session's
// access level, and the flags (level, lock, signature, analysis allowed) kept
// scrambled in the idea's row.
#include "core/shell/SettingKeys.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace velarin {

class AppSettings;
class Recordset;

struct ProtectionFlags {
    int level = 0; // index in the level list
    bool locked = false;
    bool signedMark = false;
    bool analysisAllowed = true;

    // level × 256 + lock + 2 × signed + 4 × analysis allowed + 1; a level
    // outside 0 to 255 (none selected) counts as 0.
    qint16 pack() const;
    // A non-zero packed value.
    static ProtectionFlags unpack(int packed);
};

class Protection {
public:
    // The scrambler's key.  Every copy of the program that shares a base must
    // use the same one, so it is a setting of the base (section "Protection")
    // whose default is the program's own key.
    static constexpr BaseKey kProgramKeySetting{u"Protection", u"ClefProgramme", u"Mv8#Nt2q"};
    static QString programKey(const AppSettings& settings);

    // The session's access level: fixed for the whole run.
    static constexpr int kSessionAccessLevel = 9;

    // The names of "Mention0" to "Mention9", empty ones left out.
    static QStringList levelNames(const AppSettings& settings);

    // The decoded flags of the current row; none when the field is null,
    // missing or decodes to 0.  Errors are thrown.
    static std::optional<ProtectionFlags> readProtection(const Recordset& rows, const QString& key);
    static int ideaLevel(const std::optional<ProtectionFlags>& flags) { return flags ? flags->level : 0; }
    // Whether the session may see the idea of the current row; true when its
    // flags cannot be read.
    static bool isIdeaAccessible(const Recordset& rows, const QString& key);

    // The stored forms: SYSProtFlags and SYSCode.
    static QString scrambledFlags(qint16 packed, const QString& key);
    static QString scrambledOwner(const QString& pseudonym, const QString& code, const QString& key);
};

} // namespace velarin

/*
 * Packs protection flags into one positive number and back, and reads and writes their stored
 * forms through TextCipher under the key from the base's settings. readProtection finds
 * SYSProtFlags in the current row, unscrambles it and unpacks it. isIdeaAccessible compares that
 * level with the session's fixed level. scrambledFlags and scrambledOwner build the fixed-width
 * texts that are stored.
 */
#include "core/ideas/Protection.h"

#include "core/ideas/TextCipher.h"
#include "core/shell/AppSettings.h"
#include "core/storage/DbError.h"
#include "core/storage/Recordset.h"

namespace velarin {

qint16 ProtectionFlags::pack() const
{
    const int lvl = (level >= 0 && level <= 255) ? level : 0;
    // The final +1 keeps every packed value at 1 or above, so 0 can mean "no flags". Example:
    // level 2, locked, analysis allowed gives 2 × 256 + 1 + 4 + 1 = 518.
    return static_cast<qint16>(lvl * 256 + (locked ? 1 : 0) + (signedMark ? 2 : 0) + (analysisAllowed ? 4 : 0) + 1);
}

ProtectionFlags ProtectionFlags::unpack(int packed)
{
    // Subtracting the 1 comes first. Example: 518 gives 517, so the level is 517 / 256 = 2 and the
    // bits are 517 % 256 = 5, which means locked and analysis allowed.
    const int bits = (packed - 1) % 256;
    ProtectionFlags f;
    f.level = (packed - 1) / 256;
    f.locked = (bits & 1) != 0;
    f.signedMark = (bits & 2) != 0;
    f.analysisAllowed = (bits & 4) != 0;
    return f;
}

QString Protection::programKey(const AppSettings& settings)
{
    const QString key = settings.text(kProgramKeySetting);
    // An empty setting falls back to the setting's default.
    return key.isEmpty() ? kProgramKeySetting.defaultValue.toString() : key;
}

QStringList Protection::levelNames(const AppSettings& settings)
{
    QStringList names;
    for (const BaseKey& k : BaseKeys::Protection::Mention) {
        const QString name = settings.text(k);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

std::optional<ProtectionFlags> Protection::readProtection(const Recordset& rows, const QString& key)
{
    const int position = rows.fieldPosition(QStringLiteral("SYSProtFlags"));
    if (position < 0)
        return std::nullopt;
    const FieldValue v = rows.value(position);
    if (v.isNull())
        return std::nullopt;
    // A decoded text that is not a number gives 0 from toInt, so it is treated like a field that
    // decodes to 0.
    const int packed = TextCipher::unscramble(v.toString(), key).trimmed().toInt();
    if (packed <= 0)
        return std::nullopt;
    return ProtectionFlags::unpack(packed);
}

bool Protection::isIdeaAccessible(const Recordset& rows, const QString& key)
{
    try {
        // Absent flags count as level 0, so such an idea is always within the session's level 9.
        return kSessionAccessLevel >= ideaLevel(readProtection(rows, key));
    } catch (const DbError&) {
        // A database error while reading the flags lets the idea be seen.
        return true;
    }
}

QString Protection::scrambledFlags(qint16 packed, const QString& key)
{
    // The 4 salt characters plus the digits of the packed value, for example 7 characters for 518,
    // kept to at most 8.
    return TextCipher::scramble(QString::number(packed), key).left(8);
}

QString Protection::scrambledOwner(const QString& pseudonym, const QString& code, const QString& key)
{
    // Each part is cut or padded with spaces to exactly 8 characters. With the 4 salt characters
    // and all codes below 128, the scrambled text is exactly 20 characters long.
    auto field = [](const QString& s) { return s.left(8).leftJustified(8, u' '); };
    return TextCipher::scramble(field(pseudonym) + field(code), key).left(20);
}

} // namespace velarin

/*
 * Draws random identifiers and tests identifier text against the permanent form.
 */
#include "core/ideas/IdGenerator.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace velarin {

const QString IdGenerator::kNew = QStringLiteral("NEW");

QString IdGenerator::randomHexId()
{
    QRandomGenerator* random = QRandomGenerator::system();
    const quint32 high = random->bounded(65536U);
    const quint32 low = random->bounded(65536U);
    // Each half is written without leading zeros, so the result has 2 to 8 digits: high 0xA and
    // low 0x1234 give A1234.
    return QString::number(high, 16).toUpper() + QString::number(low, 16).toUpper();
}

bool IdGenerator::isLookupId(const QString& id)
{
    static const QRegularExpression kPermanent(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-F]{2,8}")));
    // Upper case only. The anchored pattern of at most 8 digits keeps the value within 32 bits for
    // toUInt, and a value of 0 is refused.
    return kPermanent.match(id).hasMatch() && id.toUInt(nullptr, 16) != 0;
}

bool IdGenerator::isWellFormed(const QString& id)
{
    static const QRegularExpression kHex(QStringLiteral("^[0-9A-Fa-f]{2,8}$"));
    return kHex.match(id).hasMatch();
}

} // namespace velarin

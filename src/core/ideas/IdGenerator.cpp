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
    return QString::number(high, 16).toUpper() + QString::number(low, 16).toUpper();
}

bool IdGenerator::isLookupId(const QString& id)
{
    if (id.isEmpty() || isProvisional(id))
        return false;
    for (const QChar c : id) {
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
        if (!hex)
            return false; // only zeros (or nothing) before the first other character
        if (c != u'0')
            return true;
    }
    return false;
}

bool IdGenerator::isWellFormed(const QString& id)
{
    static const QRegularExpression kHex(QStringLiteral("^[0-9A-Fa-f]{2,8}$"));
    return kHex.match(id).hasMatch();
}

} // namespace velarin

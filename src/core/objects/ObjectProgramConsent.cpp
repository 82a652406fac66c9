/*
 * Chooses the program that opens a base's objects. A name whose file name is the desktop program
 * is used without a question. Any other name needs an agreement that KeptConsent keeps in the
 * person's settings, under kSection, with "-1" for yes and "0" for no. The agreement is keyed by
 * the base folder and the trimmed program name. Without agreement, the desktop program is used.
 */
#include "core/objects/ObjectProgramConsent.h"

#include "core/objects/ObjectFiles.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace velarin {

namespace {
const QString kAgreed = QStringLiteral("-1");
const QString kRefused = QStringLiteral("0");
} // namespace

QString ObjectProgramConsent::question(const QString& appName)
{
    return QStringLiteral("Cette base demande d'ouvrir les objets avec le programme ") + appName
        + QStringLiteral("\r\nAutoriser ?");
}

// One key per base folder (as it really is, links followed) and program name.
QString ObjectProgramConsent::key(const QString& baseDirectory, const QString& appName)
{
    const QFileInfo folder(baseDirectory);
    // A folder that cannot be resolved falls back to its absolute path, so the key can still be
    // made.
    const QString place = folder.canonicalFilePath().isEmpty() ? folder.absoluteFilePath() : folder.canonicalFilePath();
    const QByteArray both = (place + QLatin1Char('\n') + appName.trimmed()).toUtf8();
    // The key is the first 32 hex characters of SHA-256 over "folder\nprogram". The name is
    // trimmed, so surrounding spaces do not give a second key.
    return QString::fromLatin1(QCryptographicHash::hash(both, QCryptographicHash::Sha256).toHex().left(32));
}

QString ObjectProgramConsent::program(const QString& baseDirectory, const QString& appName)
{
    // Only the file name is compared, so "/usr/bin/xdg-open" also counts as the desktop program.
    if (QFileInfo(appName.trimmed()).fileName() == ObjectFiles::kDesktopProgram)
        return ObjectFiles::kDesktopProgram;
    const bool agreed = consent().agree(key(baseDirectory, appName), question(appName), m_reporter);
    return agreed ? appName : ObjectFiles::kDesktopProgram;
}

bool ObjectProgramConsent::record(const QString& baseDirectory, const QString& appName, bool agreed)
{
    return consent().keep(key(baseDirectory, appName), agreed);
}

KeptConsent ObjectProgramConsent::consent() const { return KeptConsent(m_settings, {kSection, kAgreed, kRefused}); }

} // namespace velarin

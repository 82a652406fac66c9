#include "core/objects/ObjectProgramConsent.h"

#include "core/objects/ObjectFiles.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/IniFile.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace velarin {

namespace {
constexpr int kQuestion = int{Msg::YesNo} | Msg::Question;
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
    const QString place = folder.canonicalFilePath().isEmpty() ? folder.absoluteFilePath() : folder.canonicalFilePath();
    const QByteArray both = (place + QLatin1Char('\n') + appName.trimmed()).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(both, QCryptographicHash::Sha256).toHex().left(32));
}

QString ObjectProgramConsent::program(const QString& baseDirectory, const QString& appName)
{
    if (QFileInfo(appName.trimmed()).fileName() == ObjectFiles::kDesktopProgram)
        return ObjectFiles::kDesktopProgram;
    const std::optional<QString> answer =
        IniFile::load(m_settings.profilePath()).value(kSection, key(baseDirectory, appName));
    bool agreed = answer == kAgreed;
    if (!answer) {
        agreed = m_reporter.showMessage(question(appName), kQuestion) == Msg::AnswerYes;
        record(baseDirectory, appName, agreed);
    }
    return agreed ? appName : ObjectFiles::kDesktopProgram;
}

bool ObjectProgramConsent::record(const QString& baseDirectory, const QString& appName, bool agreed)
{
    IniFile ini = IniFile::load(m_settings.profilePath());
    if (ini.unreadable())
        return false;
    ini.setValue(kSection, key(baseDirectory, appName), agreed ? kAgreed : kRefused);
    return ini.save(m_settings.profilePath());
}

} // namespace velarin

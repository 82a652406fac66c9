#include "core/objects/ObjectFiles.h"

#include "core/shell/AppSettings.h"
#include "core/shell/FileUtils.h"
#include "core/shell/IniFile.h"

#include <QFile>
#include <QFileInfo>

namespace velarin {

bool ObjectFiles::isRefused(const QString& file)
{
    const QFileInfo info(file);
    const auto launcher = [](const QFileInfo& i) {
        return i.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
    };
    // A link is judged by what it leads to as well.
    return launcher(info) || (info.isSymLink() && launcher(QFileInfo(info.symLinkTarget())))
        || (info.isFile() && info.isExecutable());
}

QString ObjectFiles::firstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString line = QString::fromUtf8(file.readLine(4096));
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    return line.trimmed();
}

void ObjectFiles::writeNewBaseDefaults(const QString& baseDirectory)
{
    const QString path = pathIgnoringCase(baseDirectory, AppSettings::kBaseFileName.toString());
    IniFile ini = IniFile::load(path);
    const BaseKey& key = BaseKeys::Tavole::AppName;
    if (ini.unreadable() || ini.value(key.section, key.key))
        return;
    ini.setValue(key.section, key.key, kDesktopProgram);
    ini.save(path);
}

} // namespace velarin

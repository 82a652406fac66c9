/*
 * Turns the name an idea gives its object into a local file and screens that file. A relative name
 * is placed in the base's folder. A name with a scheme is kept by inBase and turned away by
 * target. Links are followed through canonical paths, and programs and desktop launchers are
 * refused. The file also reads the first line of a file and, for a new base, writes the desktop
 * program as AppName when the settings file can be read and names none.
 */
#include "core/objects/ObjectFiles.h"

#include "core/shell/AppSettings.h"
#include "core/shell/FileUtils.h"
#include "core/shell/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace velarin {

bool ObjectFiles::isRefused(const QString& file)
{
    // A link is judged by its name and by the file at the end of its chain.
    const QFileInfo info(file);
    // canonicalFilePath is empty for a missing file or a broken link, so the name itself is
    // checked instead; such a file is then judged only by its suffix.
    const QFileInfo end(info.canonicalFilePath().isEmpty() ? file : info.canonicalFilePath());
    const auto launcher = [](const QFileInfo& i) {
        return i.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
    };
    // For example, "a.desktop" is refused by its own name, a link "song.mp3" leading to
    // "b.desktop" is refused by its end, and any existing executable file is refused.
    return launcher(info) || launcher(end) || (end.isFile() && end.isExecutable());
}

namespace {

// "http:", "file:", "smb:"...: a name that is not a path of this computer.
bool hasScheme(const QString& name)
{
    // At least two characters must come before the colon, so "smb:share" matches but a drive name
    // such as "C:\x" does not.
    static const QRegularExpression kScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return kScheme.match(name).hasMatch();
}

} // namespace

QString ObjectFiles::inBase(const QString& name, const QString& baseDirectory)
{
    // For example, "img/a.png" with base "/data/base" becomes "/data/base/img/a.png"; an absolute
    // name, a name with a scheme or an empty base leaves the name unchanged.
    if (QDir::isAbsolutePath(name) || baseDirectory.isEmpty() || hasScheme(name))
        return name;
    return QDir(baseDirectory).absoluteFilePath(name);
}

QString ObjectFiles::target(const QString& path, QString& error)
{
    if (hasScheme(path)) {
        error = QStringLiteral("Seuls les fichiers de cet ordinateur sont ouverts comme objets.");
        return {};
    }
    // A relative path is not resolved against the working folder; it yields an empty result and
    // the "not found" error.
    const QString file = QDir::isAbsolutePath(path) ? QFileInfo(path).canonicalFilePath() : QString();
    if (file.isEmpty())
        error = QStringLiteral("Le fichier est introuvable.");
    return file;
}

QString ObjectFiles::firstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A first line longer than the 4096-byte read limit is cut.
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
    // An unreadable settings file is never overwritten, and an AppName already present is kept.
    if (ini.unreadable() || ini.value(key.section, key.key))
        return;
    ini.setValue(key.section, key.key, kDesktopProgram);
    ini.save(path);
}

} // namespace velarin

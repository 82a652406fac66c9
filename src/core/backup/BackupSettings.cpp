#include "core/backup/BackupSettings.h"

#include "core/shell/AppSettings.h"

#include <QDir>
#include <QFileInfo>

namespace velarin {

namespace {

namespace Keys = BaseKeys::Sauvegarde;

QString refused(const BaseKey& key, const QString& value, const QString& expected, const QString& kept)
{
    return QStringLiteral("La valeur « %1 » de %2 dans la section [%3] d'IDEES.ini n'est pas %4 : %5 est retenu.")
        .arg(value, key.key.toString(), key.section.toString(), expected, kept);
}

int readCount(const AppSettings& settings, const BaseKey& key, int low, int defaultValue, QStringList& faults)
{
    const QString text = settings.text(key).trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok && value >= low && value <= BackupSettings::kMaxKept)
        return value;
    faults << refused(key, text, QStringLiteral("un nombre de %1 à %2").arg(low).arg(BackupSettings::kMaxKept),
                      QString::number(defaultValue));
    return defaultValue;
}

bool readFlag(const AppSettings& settings, const BaseKey& key, bool defaultValue, QStringList& faults)
{
    const QString text = settings.text(key).trimmed();
    if (text == QLatin1String("-1") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    faults << refused(key, text, QStringLiteral("-1 ou 0"), defaultValue ? QStringLiteral("-1") : QStringLiteral("0"));
    return defaultValue;
}

// The nearest folder of `path` that exists, with symbolic links followed.
QString existingCanonical(QString path)
{
    while (!QFileInfo(path).exists()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return {};
        path = parent;
    }
    return QFileInfo(path).canonicalFilePath();
}

bool inside(const QString& path, const QString& directory)
{
    return path == directory || path.startsWith(directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/'));
}

} // namespace

BackupSettings readBackupSettings(const AppSettings& settings)
{
    BackupSettings values;
    const BackupSettings defaults;
    values.automatic = readFlag(settings, Keys::Automatique, defaults.automatic, values.faults);
    values.daily = readCount(settings, Keys::Quotidiennes, 1, defaults.daily, values.faults);
    values.weekly = readCount(settings, Keys::Hebdomadaires, 0, defaults.weekly, values.faults);
    values.folder = settings.text(Keys::Dossier).trimmed();
    if (values.folder.isEmpty())
        values.folder = defaults.folder;
    return values;
}

bool writeBackupSettings(const AppSettings& settings, const BackupSettings& values)
{
    return settings.setFlag(Keys::Automatique, values.automatic)
           && settings.setText(Keys::Quotidiennes, QString::number(values.daily))
           && settings.setText(Keys::Hebdomadaires, QString::number(values.weekly))
           && settings.setText(Keys::Dossier, values.folder);
}

QString backupFolderPath(const QString& baseDirectory, const QString& folder, QString* fault)
{
    const QString base = QFileInfo(baseDirectory).canonicalFilePath();
    const QString path = QDir::cleanPath(QDir(baseDirectory).absoluteFilePath(folder));
    const QString reached = existingCanonical(path);
    const bool relative = QDir::isRelativePath(folder) && !folder.startsWith(QLatin1Char('~'));
    if (!base.isEmpty() && relative && inside(path, QDir::cleanPath(QDir(baseDirectory).absolutePath()))
        && !reached.isEmpty() && inside(reached, base) && path != QDir::cleanPath(QDir(baseDirectory).absolutePath()))
        return path;
    if (fault)
        *fault = QStringLiteral("Le dossier de sauvegarde « %1 » doit être un dossier à l'intérieur du répertoire de la "
                                "base « %2 » : aucune sauvegarde n'y est écrite.")
                     .arg(folder, baseDirectory);
    return {};
}

} // namespace velarin

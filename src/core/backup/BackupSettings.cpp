/*
 * Reads, shows and writes the four "Sauvegarde" settings of a base's IDEES.ini, and turns the
 * folder they name into a path. Each value read goes through countFrom or flagFrom. A refused
 * value gives its BackupSettings default, and a French message is appended to `faults`.
 * writeBackupSetting checks with the same parsers before writing, so any value it stores is one
 * readBackupSettings accepts. backupFolderPath accepts a folder only when it lies inside the base
 * directory, both as written and after the symbolic links of its nearest existing folder are
 * followed.
 */
#include "core/backup/BackupSettings.h"

#include "core/shell/AppSettings.h"
#include "core/shell/ErrorReporter.h"
#include "core/storage/base/IdeaBase.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace velarin {

namespace {

namespace Keys = BaseKeys::Sauvegarde;

QString refused(const BaseKey& key, const QString& value, const QString& expected, const QString& kept)
{
    return QStringLiteral("La valeur « %1 » de %2 dans la section [%3] d'IDEES.ini n'est pas %4 : %5 est retenu.")
        .arg(value, key.key.toString(), key.section.toString(), expected, kept);
}

// The trimmed text must be an integer from `low` to kMaxKept, or the result is nullopt; "0" is
// refused when `low` is 1, and "100" is refused for both counts.
std::optional<int> countFrom(const QString& text, int low)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= BackupSettings::kMaxKept ? std::optional<int>(value) : std::nullopt;
}

// "-1" and "1" both mean on and "0" means off; any other text, empty included, gives nullopt, so
// the caller falls back to the default.
std::optional<bool> flagFrom(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("-1") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString countExpected(int low) { return QStringLiteral("un nombre de %1 à %2").arg(low).arg(BackupSettings::kMaxKept); }

const QString kFlagExpected = QStringLiteral("-1 ou 0");

// A refused count adds a message naming the text as found and the default kept, then returns that
// default; the caller decides how `faults` reach the person.
int readCount(const AppSettings& settings, const BaseKey& key, int low, int defaultValue, QStringList& faults)
{
    const QString text = settings.text(key).trimmed();
    if (const auto value = countFrom(text, low))
        return *value;
    faults << refused(key, text, countExpected(low), QString::number(defaultValue));
    return defaultValue;
}

bool readFlag(const AppSettings& settings, const BaseKey& key, bool defaultValue, QStringList& faults)
{
    const QString text = settings.text(key).trimmed();
    if (const auto value = flagFrom(text))
        return *value;
    faults << refused(key, text, kFlagExpected, defaultValue ? QStringLiteral("-1") : QStringLiteral("0"));
    return defaultValue;
}

// The nearest folder of `path` that exists, with symbolic links followed.
QString existingCanonical(QString path)
{
    // Climbs parent by parent until a path exists; when the parent comes back equal to the path,
    // nothing above exists, and the result is empty.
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
    // The '/' added before the prefix test keeps a sibling such as /base2 from counting as inside
    // /base; the directory itself counts as inside.
    return path == directory || path.startsWith(directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/'));
}

} // namespace

QStringList backupSettingNames()
{
    return {Keys::Automatique.key.toString(), Keys::Dossier.key.toString(), Keys::Hebdomadaires.key.toString(),
            Keys::Quotidiennes.key.toString()};
}

QString backupSettingValue(const BackupSettings& values, const QString& name)
{
    if (name == Keys::Automatique.key)
        return values.automatic ? QStringLiteral("-1") : QStringLiteral("0");
    if (name == Keys::Quotidiennes.key)
        return QString::number(values.daily);
    if (name == Keys::Hebdomadaires.key)
        return QString::number(values.weekly);
    // Any name that is not one of the four gives an empty string.
    return name == Keys::Dossier.key ? values.folder : QString();
}

QString writeBackupSetting(const AppSettings& settings, const QString& name, const QString& value)
{
    const QString text = value.trimmed();
    const auto refusedValue = [&](const QString& expected) {
        return QStringLiteral("La valeur « %1 » de %2 n'est pas %3 : elle n'est pas enregistrée.").arg(text, name, expected);
    };
    QString fault;
    // Dossier is run through backupFolderPath only for its fault: the resolved path is dropped and
    // the trimmed text is written as typed.
    if (name == Keys::Automatique.key && !flagFrom(text))
        fault = refusedValue(kFlagExpected);
    else if (name == Keys::Quotidiennes.key && !countFrom(text, 1))
        fault = refusedValue(countExpected(1));
    else if (name == Keys::Hebdomadaires.key && !countFrom(text, 0))
        fault = refusedValue(countExpected(0));
    else if (name == Keys::Dossier.key)
        backupFolderPath(settings.baseDirectory(), text, &fault);
    else if (!backupSettingNames().contains(name))
        fault = QStringLiteral("La section [Sauvegarde] n'a pas de réglage « %1 ».").arg(name);
    // The file is written only when no check produced a fault.
    if (fault.isEmpty() && !settings.writeBaseSetting(Keys::kSection, name, text))
        fault = QStringLiteral("Le fichier « %1 » ne peut pas être écrit.").arg(settings.baseSettingsPath());
    return fault;
}

BackupSettings readBackupSettings(const AppSettings& settings)
{
    BackupSettings values;
    const BackupSettings defaults;
    values.automatic = readFlag(settings, Keys::Automatique, defaults.automatic, values.faults);
    values.daily = readCount(settings, Keys::Quotidiennes, 1, defaults.daily, values.faults);
    values.weekly = readCount(settings, Keys::Hebdomadaires, 0, defaults.weekly, values.faults);
    // The folder is not checked here; only an empty value falls back to the default, and checking
    // is left to backupFolderPath when the folder is used.
    values.folder = settings.text(Keys::Dossier).trimmed();
    if (values.folder.isEmpty())
        values.folder = defaults.folder;
    return values;
}

std::unique_ptr<AppSettings> baseSettingsOf(IdeaBase& base)
{
    auto settings = std::make_unique<AppSettings>(base.errors().clock());
    settings->setBaseDirectory(base.baseDirectory());
    return settings;
}

QString backupFolderPath(const QString& baseDirectory, const QString& folder, QString* fault)
{
    // canonicalFilePath is empty when the base directory does not exist, which refuses every
    // folder.
    const QString base = QFileInfo(baseDirectory).canonicalFilePath();
    const QString path = QDir::cleanPath(QDir(baseDirectory).absoluteFilePath(folder));
    const QString reached = existingCanonical(path);
    // A text starting with '~' is not treated as relative. The path is accepted only if it is
    // textually under the base directory, its nearest existing folder resolves inside the
    // canonical base, and it is not the base directory itself. "../Autre" fails the first test;
    // "." fails the last.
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

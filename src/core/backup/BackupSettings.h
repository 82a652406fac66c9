#pragma once
// The backup settings of a base (section "Sauvegarde" of its IDEES.ini): whether
// copies are made by themselves, how many daily and weekly copies are kept,
// and their folder.  IDEES.ini may come from someone else: every value is
// checked, and a value refused gives its default with a French message.
#include <QString>
#include <QStringList>
#include <memory>

namespace velarin {

class AppSettings;
class IdeaBase;

struct BackupSettings {
    static constexpr int kMaxKept = 99;

    bool automatic = true;                          // Automatique
    int daily = 7;                                  // Quotidiennes, 1 to 99
    int weekly = 4;                                 // Hebdomadaires, 0 to 99
    QString folder = QStringLiteral("Sauvegardes"); // Dossier, under the base directory
    QStringList faults; // one message per value refused
};

BackupSettings readBackupSettings(const AppSettings& settings);
// The settings of the base's directory (IDEES.ini there).
std::unique_ptr<AppSettings> baseSettingsOf(IdeaBase& base);

// The names of the settings, as the configuration editor lists them.
QStringList backupSettingNames();
// The value of one of them as it counts (checked).
QString backupSettingValue(const BackupSettings& values, const QString& name);
// Writes one of them once checked; the French reason why not, or empty.
QString writeBackupSetting(const AppSettings& settings, const QString& name, const QString& value);

// The absolute path of a backup folder named in IDEES.ini: a folder inside the
// base directory, which symbolic links may not lead out of.  Empty, with the
// French reason in `fault`, for any other.
QString backupFolderPath(const QString& baseDirectory, const QString& folder, QString* fault);

} // namespace velarin

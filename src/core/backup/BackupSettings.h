#pragma once
// The backup settings of a base (section "Sauvegarde" of its IDEES.ini): whether
// copies are made by themselves, how many daily and weekly copies are kept,
// and their folder.  IDEES.ini may come from someone else: every value is
// checked, and a value refused gives its default with a French message.
#include <QString>
#include <QStringList>

namespace velarin {

class AppSettings;

struct BackupSettings {
    static constexpr int kMaxKept = 99;

    bool automatic = true;                          // Automatique
    int daily = 7;                                  // Quotidiennes, 1 to 99
    int weekly = 4;                                 // Hebdomadaires, 0 to 99
    QString folder = QStringLiteral("Sauvegardes"); // Dossier, under the base directory
    QStringList faults; // one message per value refused
};

BackupSettings readBackupSettings(const AppSettings& settings);
// Writes the four values (faults aside); false when IDEES.ini could not be written.
bool writeBackupSettings(const AppSettings& settings, const BackupSettings& values);

// The absolute path of a backup folder named in IDEES.ini: a folder inside the
// base directory, which symbolic links may not lead out of.  Empty, with the
// French reason in `fault`, for any other.
QString backupFolderPath(const QString& baseDirectory, const QString& folder, QString* fault);

} // namespace velarin

#pragma once
// Backups of the open idea base.  A backup is a consistent copy of the base
// taken while it stays open (a base on a server is copied into a base file),
// checked by the engine before it counts, and written under a temporary name
// until then, so that a half copy never stands as a backup.  The copies go
// into the base's backup folder (Sauvegardes/ beside the base by default)
// with a copy of IDEES.ini, and the oldest go by the rotation of the base's
// settings.  Read-only bases, and bases in a folder that cannot be written,
// make none, without a word.
#include "core/backup/BackupFolder.h"

#include <QString>
#include <functional>
#include <optional>

namespace velarin {

class AppSettings;
class IdeaBase;
struct BackupSettings;

class BaseBackup {
public:
    explicit BaseBackup(IdeaBase& base);
    ~BaseBackup();

    // Before an operation that changes much at once (compaction, repair,
    // import, action query, key elimination or replacement, rebuilding of the
    // key lists): a backup, without a question.  When it fails, the person is
    // told and asked whether to go on without one; false means stop.
    bool beforeRisk();
    // At the closing of a base that this program changed: a backup, unless one
    // was taken the same day.  A failure is told and never stops the closing.
    void atClosing();
    // A backup now, into the backup folder, or into `target` when given
    // (outside the rotation).  Returns the backup, or empty after telling why.
    QString takeNow(const QString& target = {});

    // The base's backups, newest first; empty when the folder is refused.
    QList<BackupEntry> backups();
    // The number of ideas of a backup; -1 when it cannot be read.
    long ideaCount(const QString& backup);

    // Puts a backup in place of the base file: the current base is first kept
    // as one more backup, then the backup replaces it and the base is opened
    // again (by `reopen` when set).  Returns whether the base was replaced.
    bool restore(const QString& backup, const std::function<bool()>& reopen = {});

    static const QString kBusyText;

private:
    // Whether backups can be written beside this base at all.
    bool writable() const;
    std::optional<BackupFolder> folder(const BackupSettings& settings, QString* fault);
    // The backup written, or empty with the reason in `fault`.
    QString write(const QString& target, const BackupSettings& settings, QString& fault);
    void copyInto(const QString& partial);
    bool failed(const QString& description, bool askToGoOn);
    void reportFaults(const BackupSettings& settings);
    // The settings of the base directory as it is now.
    const AppSettings& baseSettings();
    BackupSettings settings();

    IdeaBase& m_base;
    std::unique_ptr<AppSettings> m_settings;
};

} // namespace velarin

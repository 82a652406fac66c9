/*
 * Writes, lists and restores backups of an IdeaBase. beforeRisk, atClosing and takeNow each read
 * the settings afresh, report their faults and call write. write picks a name, copies the base
 * into a partial file and has the engine check it. It then renames the file, copies IDEES.ini
 * beside it and runs the rotation when writing into the backup folder. A failure comes back as a
 * French text in `fault` and reaches the person through failed. restore copies the chosen backup
 * beside the base, keeps the current base with takeNow, then replaces the file and reopens the
 * base.
 */
#include "core/backup/BaseBackup.h"

#include "core/backup/BackupSettings.h"
#include "core/shell/AppSettings.h"
#include "core/shell/DayDate.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/base/BaseCopy.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/sqlite/SqliteBackup.h"
#include "core/storage/sqlite/SqliteFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velarin {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The progress window of one copy, closed whatever is thrown.
class CopyProgress {
public:
    explicit CopyProgress(StatusIndicator& status) : m_status(status) { status.beginCancellable(BaseBackup::kBusyText); }
    ~CopyProgress() { m_status.endCancellable(); }
    CopyProgress(const CopyProgress&) = delete;
    CopyProgress& operator=(const CopyProgress&) = delete;

    // Shows the percentage and returns false once the person has asked to cancel; the copy
    // callback receives this result.
    bool step(int percent)
    {
        m_status.setCancellableText(QStringLiteral("%1 (%2 %)").arg(BaseBackup::kBusyText).arg(percent));
        return !m_status.cancelRequested();
    }

private:
    StatusIndicator& m_status;
};

// The base's own name, as the backups are named after it.
QString stemOf(IdeaBase& base)
{
    // On a server the base name is used, otherwise the file name. completeBaseName drops only the
    // last suffix, so IDEES.MDB gives IDEES. An empty stem falls back to IDEES.
    const QString stem = QFileInfo(base.onServer() ? base.baseName() : base.ideaBaseFileName()).completeBaseName();
    return stem.isEmpty() ? QStringLiteral("IDEES") : stem;
}

void renameInto(const QString& from, const QString& to)
{
    // An existing target is never overwritten. The thrown DbError is caught in write, which
    // removes the partial copy.
    if (QFileInfo::exists(to) || !QFile::rename(from, to))
        throw DbError(DbErr::kGeneric, QStringLiteral("Impossible de nommer la copie « %1 ».").arg(to));
    syncFile(to);
}

} // namespace

const QString BaseBackup::kBusyText = QStringLiteral("Sauvegarde de la base d'idées");

BaseBackup::BaseBackup(IdeaBase& base) : m_base(base) {}

BaseBackup::~BaseBackup() = default;

const AppSettings& BaseBackup::baseSettings()
{
    // The base directory may change while this lives (a restore reopens the base).
    m_settings = baseSettingsOf(m_base);
    return *m_settings;
}

BackupSettings BaseBackup::settings() { return readBackupSettings(baseSettings()); }

bool BaseBackup::writable() const
{
    // True only for a base that is not read-only, that exists in some form (open, on a server, or
    // as a file) and whose directory can be written.
    return !m_base.readOnly() && (m_base.isOpen() || m_base.onServer() || QFileInfo(m_base.ideaBaseFileName()).isFile())
           && QFileInfo(m_base.baseDirectory()).isWritable();
}

void BaseBackup::reportFaults(const BackupSettings& settings)
{
    for (const QString& fault : settings.faults)
        m_base.errors().reportError(fault);
}

std::optional<BackupFolder> BaseBackup::folder(const BackupSettings& settings, QString* fault)
{
    const QString path = backupFolderPath(m_base.baseDirectory(), settings.folder, fault);
    if (path.isEmpty())
        return std::nullopt;
    return BackupFolder(path, stemOf(m_base));
}

bool BaseBackup::beforeRisk()
{
    // Returns true, meaning go on, whenever no backup can or should be made.
    if (!writable())
        return true;
    const BackupSettings values = settings();
    if (!values.automatic)
        return true;
    reportFaults(values);
    QString fault;
    // failed is called only when write returned empty; its answer then decides whether the risky
    // operation goes on.
    return !write({}, values, fault).isEmpty() || failed(fault, true);
}

void BaseBackup::atClosing()
{
    if (!m_base.isOpen() || !writable() || !m_base.changedSinceOpening())
        return;
    const BackupSettings values = settings();
    if (!values.automatic)
        return;
    reportFaults(values);
    QString fault;
    const auto place = folder(values, &fault);
    const QList<BackupEntry> taken = place ? place->list() : QList<BackupEntry>();
    // list() is newest first, so a first entry dated today means a backup already exists. When the
    // folder is refused, the list is empty and write then fails with that fault, which is reported
    // without a question.
    if (!taken.isEmpty() && taken.first().taken.date() == fromDayCount(m_base.errors().clock().now()).date())
        return;
    if (write({}, values, fault).isEmpty())
        failed(fault, false);
}

QString BaseBackup::takeNow(const QString& target)
{
    const BackupSettings values = settings();
    reportFaults(values);
    // This message is used only for a read-only base; write is not called then. takeNow ignores
    // `automatic`.
    QString fault = QStringLiteral("La base est ouverte en lecture seule.");
    const QString name = m_base.readOnly() ? QString() : write(target, values, fault);
    if (name.isEmpty())
        failed(fault, false);
    return name;
}

QList<BackupEntry> BaseBackup::backups()
{
    QString fault;
    const auto place = folder(settings(), &fault);
    if (!place)
        m_base.errors().reportError(fault);
    return place ? place->list() : QList<BackupEntry>();
}

QString BaseBackup::write(const QString& target, const BackupSettings& settings, QString& fault)
{
    const auto place = folder(settings, &fault);
    if (!place)
        return {};
    // With a target, its folder is created, but the configured backup folder must still be valid
    // because folder() is checked first.
    const QString into = target.isEmpty() ? place->path() : QFileInfo(target).absolutePath();
    if (!QDir().mkpath(into) || !QFileInfo(into).isWritable()) {
        fault = QStringLiteral("Le dossier de sauvegarde « %1 » ne peut pas être écrit.").arg(into);
        return {};
    }
    // freeName gives a name that is free in the folder; an explicit target that exists is refused
    // rather than replaced.
    const QString name = target.isEmpty() ? place->freeName(fromDayCount(m_base.errors().clock().now())) : target;
    if (QFileInfo::exists(name)) {
        fault = QStringLiteral("Le fichier « %1 » existe déjà.").arg(name);
        return {};
    }
    // Leftovers of an earlier copy under the partial name are removed first. The copy is renamed
    // to the real name only after the engine check, so a copy cut short never bears a backup's
    // name.
    const QString partial = BackupFolder::partialName(name);
    try {
        const BusyGuard busy(m_base.status(), kBusyText);
        removeDatabaseFiles(partial);
        copyInto(partial);
        QString report;
        if (!m_base.engine().checkDatabase(partial, &report))
            throw DbError(DbErr::kDamagedBase, QStringLiteral("La copie n'a pas passé la vérification : ") + report);
        renameInto(partial, name);
    } catch (const DbError& e) {
        removeDatabaseFiles(partial);
        fault = e.description();
        return {};
    }
    // The IDEES.ini copy is made after the rename, and whether it succeeds is not checked. The
    // list of backups that rotate removes is not used.
    const QString ini = baseSettings().baseSettingsPath();
    if (QFileInfo::exists(ini))
        QFile::copy(ini, BackupFolder::settingsCopyName(name));
    if (target.isEmpty())
        place->rotate(settings.daily, settings.weekly);
    return name;
}

void BaseBackup::copyInto(const QString& partial)
{
    if (m_base.onServer()) {
        // A server's base is copied between engines, into a base file.
        BaseCopy::copy(m_base.engine(), m_base.location(), partial);
        return;
    }
    // Progress and cancelling are offered only for local copies. A closed local base is opened
    // read-only just for the copy.
    CopyProgress progress(m_base.status());
    const auto step = [&](int percent) { return progress.step(percent); };
    if (m_base.isOpen()) {
        SqliteBackup::copyOpenBase(*m_base.database(), partial, step);
        return;
    }
    OpenOptions reading;
    reading.readOnly = true;
    const auto db = m_base.engine().openDatabase(m_base.location(), reading);
    SqliteBackup::copyOpenBase(*db, partial, step);
}

// Without a question, the failure is reported and false is returned; with one, true comes back
// only on Yes.
bool BaseBackup::failed(const QString& description, bool askToGoOn)
{
    const QString text = QStringLiteral("La sauvegarde de la base d'idées a échoué : ") + description;
    if (!askToGoOn) {
        m_base.errors().reportError(text, true);
        return false;
    }
    return m_base.errors().showMessage(text + kCrLf + kCrLf + QStringLiteral("Voulez-vous continuer sans sauvegarde ?"),
                                       int{Msg::YesNo} | Msg::Exclamation)
           == Msg::AnswerYes;
}

long BaseBackup::ideaCount(const QString& backup)
{
    OpenOptions reading;
    reading.readOnly = true;
    try {
        const auto db = m_base.engine().openDatabase(backup, reading);
        // Any DbError while opening or counting gives -1, which restore treats as an unreadable
        // backup.
        return static_cast<long>(db->openSnapshot(QStringLiteral("SELECT Count(*) FROM Idée"))->value(0).toInt());
    } catch (const DbError&) {
        return -1;
    }
}

bool BaseBackup::restore(const QString& backup, const std::function<bool()>& reopen)
{
    const auto refuse = [&](const QString& why) {
        m_base.errors().reportError(QStringLiteral("La sauvegarde n'a pas été restaurée : ") + why, true);
        return false;
    };
    // The checks run in order: server, write access, then soundness of the backup. Each refusal is
    // reported, and the base is left untouched.
    if (m_base.onServer())
        return refuse(QStringLiteral("une base sur un serveur se restaure par les sauvegardes du serveur, qui sont "
                                     "l'affaire de son administrateur."));
    if (m_base.readOnly() || !QFileInfo(m_base.baseDirectory()).isWritable())
        return refuse(QStringLiteral("la base ne peut pas être écrite."));
    QString report;
    // A backup must be a file, pass the engine check, and have its Idée table counted.
    if (!QFileInfo(backup).isFile() || !m_base.engine().checkDatabase(backup, &report) || ideaCount(backup) < 0)
        return refuse(QStringLiteral("« %1 » n'est pas une base d'idées saine.").arg(backup));
    // The chosen backup is copied beside the base first: keeping the current
    // base as a backup may take the chosen one away by the rotation.
    const QString file = m_base.ideaBaseFileName();
    const QString incoming = file + QStringLiteral(".restauration");
    removeDatabaseFiles(incoming);
    if (!QFile::copy(backup, incoming)) {
        removeDatabaseFiles(incoming);
        return refuse(QStringLiteral("impossible de copier « %1 » dans « %2 ».").arg(backup, incoming));
    }
    syncFile(incoming);
    // The current base is kept only if its file exists; if that backup fails, the copy made beside
    // the base is removed and nothing changes.
    if (QFileInfo(file).isFile() && takeNow().isEmpty()) {
        removeDatabaseFiles(incoming);
        return refuse(QStringLiteral("la base actuelle n'a pas pu être gardée en sauvegarde."));
    }
    // The base is closed before the exclusive open. If another program holds the file, the open
    // throws, the file is not replaced, and the copy beside the base is removed.
    m_base.closeIdeaBase();
    bool replaced = true;
    try {
        // Another program working on the base would go on in a file that is no longer the base.
        OpenOptions alone;
        alone.exclusive = true;
        m_base.engine().openDatabase(file, alone)->close();
        replaceDatabaseFile(incoming, file);
    } catch (const DbError& e) {
        removeDatabaseFiles(incoming);
        replaced = refuse(e.description());
    }
    // The base is reopened whether or not the replacement succeeded; the return value of `reopen`
    // is not used.
    if (reopen)
        reopen();
    else
        m_base.openIdeaBase();
    return replaced;
}

} // namespace velarin

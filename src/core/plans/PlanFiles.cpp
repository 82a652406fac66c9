/*
 * Loads and saves the model's plan through PlanReader and PlanWriter. Each attempt shows the busy
 * status and, on failure, repeats for as long as the person answers Retry. The document's name,
 * modified and editable flags are set here after each load or write. Whether a path is local
 * decides whether the plan stays editable. The file choice comes from an injected chooser when one
 * is set, otherwise from the session's file dialog. Recent paths are recorded only when a
 * RecentPlans was given.
 */
#include "core/plans/PlanFiles.h"

#include "core/plans/PlanReader.h"
#include "core/plans/PlanWriter.h"
#include "core/shell/FileUtils.h"
#include "core/shell/MountedVolume.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velarin {

namespace {

// Far more than the longest plan: a larger file is not read into memory.
constexpr qint64 kMaxPlanFileSize = 64 * 1024 * 1024;

const QString kSaveQuestion = QStringLiteral("Sauvegarder le plan courant ?");
const QString kRemoteQuestion = QStringLiteral(
    "Le fichier va être enregistré sur une unité distante et sera verrouillé par la suite.\r\n");

// name with its file-name part cut before its first "." and extension appended.
QString withExtension(const QString& name, const QString& extension)
{
    // The dot is searched only after the last slash, so dots in directory names stay.
    // "dir.v2/plan.old.pln" with ".BAK" gives "dir.v2/plan.BAK". Without a slash the search starts
    // at 0.
    const qsizetype slash = name.lastIndexOf(u'/');
    const qsizetype dot = name.indexOf(u'.', slash + 1);
    return (dot < 0 ? name : name.left(dot)) + extension;
}

} // namespace

// By default isLocalPath decides locality; setLocalPathTest can replace it.
PlanFiles::PlanFiles(PlanModel& model, RecentPlans* recent)
    : m_model(model), m_recent(recent), m_isLocal(&isLocalPath)
{
}

QString PlanFiles::planFileName(const QString& name) { return withExtension(name, ".pln"); }
QString PlanFiles::backupFileName(const QString& name) { return withExtension(name, ".BAK"); }

int PlanFiles::ask(const QString& text, int flags)
{
    return m_model.session().reporter().showMessage(text, flags);
}

void PlanFiles::addRecent(const QString& path)
{
    if (m_recent)
        m_recent->add(path);
}

PlanFiles::Read PlanFiles::readOnce(const QString& path, QString& error)
{
    // Reached by a recent entry with no path.
    if (path.isEmpty()) {
        error = QStringLiteral("Aucun nom de fichier n'est donné.");
        return Read::Failed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = fileErrorDescription(file);
        return Read::Failed;
    }
    // The size is checked before readAll, so a huge file is never loaded into memory.
    if (file.size() > kMaxPlanFileSize) {
        error = QStringLiteral("Le fichier est bien trop grand pour être un plan.");
        return Read::Failed;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = fileErrorDescription(file);
        return Read::Failed;
    }
    // Only a successful read touches the document. WrongFormat and Damaged both leave it as it
    // was.
    PlanReader::Result result = PlanReader::read(bytes);
    if (result.status == PlanReader::Status::WrongFormat)
        return Read::WrongFormat;
    if (result.status == PlanReader::Status::Damaged) {
        error = result.error;
        return Read::Failed;
    }
    PlanDocument& doc = m_model.document();
    // Only lines, current line and name are set here; loadPlan sets the modified and editable
    // flags.
    doc.lines = std::move(result.lines);
    doc.currentLine = result.currentLine;
    doc.name = path;
    return Read::Loaded;
}

bool PlanFiles::loadPlan(const QString& givenPath)
{
    const QString path = givenPath.trimmed();
    StatusIndicator& status = m_model.session().status();
    for (;;) {
        status.beginBusy(QString());
        QString error;
        const Read read = readOnce(path, error);
        status.endBusy();
        // A file without the signature ends the load at once, with no retry and no new plan.
        if (read == Read::WrongFormat) {
            m_model.session().reporter().reportError(
                QStringLiteral("Le fichier ") + path + QStringLiteral(" n'a pas le bon format"), true);
            return false;
        }
        if (read == Read::Loaded) {
            addRecent(path);
            // refreshPlanList marks the plan modified, so the modified flag must be cleared after
            // it, not before. It may also request the current line's idea.
            m_model.refreshPlanList();
            m_model.host().refreshPlanMarks();
            PlanDocument& doc = m_model.document();
            doc.modified = false;
            // A plan read from another computer is locked: writePlanFile refuses non-editable
            // plans.
            doc.editable = m_isLocal(path);
            m_model.host().planLoaded();
            return true;
        }
        // A failed read leaves a new plan in place, whatever the answer to the question that
        // follows.
        m_model.newPlan();
        const QString text = QStringLiteral("Le fichier ") + path + QStringLiteral(" n'a pu être chargé");
        if (ask(errorText(text, error), Msg::RetryCancel | Msg::Exclamation) != Msg::AnswerRetry)
            return false;
    }
}

QString PlanFiles::writeOnce(const QString& path, bool backup)
{
    // The old backup is removed and the file copied before anything is written. If the backup
    // fails, the plan file is left untouched and the error text is returned.
    if (backup && QFileInfo::exists(path)) {
        const QString backupPath = backupFileName(path);
        if (QFileInfo::exists(backupPath) && !QFile::remove(backupPath))
            return QStringLiteral("L'ancienne copie de sauvegarde %1 n'a pu être effacée.").arg(backupPath);
        if (!QFile::copy(path, backupPath))
            return QStringLiteral("La copie de sauvegarde %1 n'a pu être faite.").arg(backupPath);
    }
    const PlanDocument& doc = m_model.document();
    // Written beside the file and renamed over it once complete: a failed write
    // leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fileErrorDescription(file);
    const QByteArray bytes = PlanWriter::write(doc.lines, doc.currentLine);
    // A short write or a failed commit means the temporary file is never renamed, so the old file
    // remains.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return fileErrorDescription(file);
    return {};
}

bool PlanFiles::writePlanFile(const QString& path, bool backup)
{
    PlanDocument& doc = m_model.document();
    StatusIndicator& status = m_model.session().status();
    for (;;) {
        // These checks run again on each Retry. The remote question is therefore asked again too.
        if (!doc.editable)
            return false;
        if (!m_isLocal(path) && ask(kRemoteQuestion, Msg::YesNo | Msg::Question) != Msg::AnswerYes)
            return false;
        // An empty plan is never written, and the file already there stays in place.
        if (doc.isEmpty())
            return false;
        status.beginBusy(QString());
        const QString error = writeOnce(path, backup);
        status.endBusy();
        if (error.isEmpty()) {
            doc.modified = false;
            doc.name = path;
            // The written path becomes the plan's name, and editability is recomputed for it.
            doc.editable = m_isLocal(path);
            return true;
        }
        const QString text = QStringLiteral("Le fichier ") + path + QStringLiteral(" n'a pu être sauvegardé");
        if (ask(errorText(text, error), Msg::RetryCancel | Msg::Exclamation) != Msg::AnswerRetry)
            return false;
    }
}

bool PlanFiles::saveUnder(const QString& name)
{
    // "notes.txt" becomes "notes.pln". A backup is made only when a file with the forced name
    // already exists.
    const QString path = planFileName(name);
    const bool exists = QFileInfo::exists(path);
    if (exists) {
        const QString question = QStringLiteral("Remplacer le fichier existant: ") + path + QStringLiteral(" ?");
        if (ask(question, Msg::YesNo | Msg::Question) != Msg::AnswerYes)
            return false;
    }
    return writePlanFile(path, exists);
}

bool PlanFiles::savePlan()
{
    const QString name = m_model.document().name.trimmed();
    if (name == PlanDocument::kProvisionalName)
        return savePlanAs();
    return saveUnder(name);
}

PlanFileChoice PlanFiles::choosePlanFile(const QString& caption, bool forSaving)
{
    if (m_chooser)
        return m_chooser(caption, forSaving);
    // The session dialog never asks about replacing, so replaceConfirmed stays false and saveUnder
    // asks.
    return {m_model.session().ui().chooseFile(caption, m_model.session().state.baseDirectory,
                                              kPlanFilter, forSaving),
            false};
}

bool PlanFiles::savePlanAs()
{
    const PlanFileChoice choice = choosePlanFile(PlanFileChooser::kSaveCaption, true);
    if (choice.path.isEmpty())
        return false;
    // The chooser already asked before replacing a file of exactly this name.
    const bool saved = choice.replaceConfirmed && planFileName(choice.path) == choice.path
                           ? writePlanFile(choice.path, true)
                           : saveUnder(choice.path);
    if (!saved)
        return false;
    // The recent entry is the name the document took when written, that is, the forced ".pln"
    // path.
    addRecent(m_model.document().name);
    return true;
}

bool PlanFiles::wouldBeLost() const
{
    const PlanDocument& doc = m_model.document();
    // Nothing is asked for an empty or single-provisional-line plan, a locked plan, or an
    // unmodified one.
    return m_model.planHasContent() && doc.editable && doc.modified;
}

void PlanFiles::askSavePlan()
{
    if (!wouldBeLost())
        return;
    if (ask(kSaveQuestion, Msg::YesNo | Msg::Question | Msg::SecondButtonDefault) == Msg::AnswerYes)
        savePlan();
}

bool PlanFiles::savePlanUnasked()
{
    if (!wouldBeLost())
        return true;
    const QString name = m_model.document().name.trimmed();
    const bool named = name != PlanDocument::kProvisionalName;
    // A never-named plan goes to the provisional file of the base directory, with a backup of any
    // previous one.
    return writePlanFile(named ? name : m_model.provisionalName(), true);
}

bool PlanFiles::openPlan()
{
    askSavePlan();
    const QString path = choosePlanFile(PlanFileChooser::kOpenCaption, false).path;
    // The save answer and its result are not checked: the chooser opens either way.
    return !path.isEmpty() && loadPlan(path);
}

void PlanFiles::closePlan()
{
    askSavePlan();
    m_model.reset();
}

bool PlanFiles::openRecentPlan(int index)
{
    const QStringList paths = m_recent ? m_recent->paths() : QStringList();
    // An index past the stored paths gives an empty path. loadPlan then fails, starts a new plan
    // and asks Retry or Cancel.
    return loadPlan(paths.value(index));
}

QStringList PlanFiles::recentCaptions() const
{
    const QStringList paths = m_recent ? m_recent->paths() : QStringList();
    QStringList captions;
    // Exactly kShown captions are built. Entries without a stored path end right after their
    // number.
    for (int i = 0; i < RecentPlans::kShown; ++i)
        captions << QStringLiteral("&%1 ").arg(i + 1) + paths.value(i);
    return captions;
}

} // namespace velarin

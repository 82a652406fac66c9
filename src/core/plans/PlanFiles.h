#pragma once
// Plan files: loading, saving with the ".BAK" backup, the save question, the
// plan file chooser, the recent plans and the lock of plans kept on another
// computer.  Questions and notices go through the session's ErrorReporter.
#include "core/plans/PlanFileChooser.h"
#include "core/plans/PlanModel.h"
#include "core/plans/RecentPlans.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace velarin {

class PlanFiles {
public:
    // recent may be null: no recent plans are kept then.
    PlanFiles(PlanModel& model, RecentPlans* recent);

    // Reads the plan file at path (trimmed).  A file without the signature gives a
    // notice and leaves the plan as it was; a damaged one starts a new plan and
    // asks Retry or Cancel.  True when the plan was loaded.
    bool loadPlan(const QString& path);
    // Saves under the plan's name; a plan never named is saved as (chooser).
    bool savePlan();
    // Asks for a name with the chooser, then saves under it.
    bool savePlanAs();
    // Saves under name: ".pln" forced, the replace question for an existing file,
    // whose old version is kept as ".BAK".  True when written.
    bool saveUnder(const QString& name);
    // "Sauvegarder le plan courant ?" when a modified, editable plan would be lost.
    void askSavePlan();
    // The program ends by its close box: a plan that would be lost is saved
    // without a question, under its name, or as the base's provisional plan
    // file when it was never named.  True when nothing was to save or it was written.
    bool savePlanUnasked();
    // The plan menu's "Ouvrir ...": save question, chooser, then load.
    bool openPlan();
    // The plan window closes: save question, then an empty plan.
    void closePlan();
    // Entry index (0 to 3) of the plan menu's recent plans; an empty entry tries
    // to load an empty path.
    bool openRecentPlan(int index);
    // Captions of the four recent entries: "&1 " followed by the path, and so on.
    QStringList recentCaptions() const;

    // name with its file-name part cut before its first "." and ".pln" appended.
    static QString planFileName(const QString& name);
    // The same with ".BAK".
    static QString backupFileName(const QString& name);

    // Tells whether a path is on this computer (plans elsewhere are locked).
    void setLocalPathTest(std::function<bool(const QString&)> isLocal) { m_isLocal = std::move(isLocal); }

    // The plan file chooser: a caption ("Ouvrir ..." or "Enregistrer sous ...")
    // in, a full path (empty when cancelled) out.  Without one, the session's
    // file choice is used.
    using Chooser = std::function<PlanFileChoice(const QString& caption, bool forSaving)>;
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    static inline const QString kPlanFilter = QStringLiteral("Plans (*.pln)");

private:
    enum class Read { Loaded, WrongFormat, Failed };
    bool wouldBeLost() const;
    Read readOnce(const QString& path, QString& error);
    // Writes the plan to path, keeping the file already there as ".BAK" when
    // backup is set; asks Retry or Cancel on failure.
    bool writePlanFile(const QString& path, bool backup);
    // One attempt; returns why it failed, empty when written.
    QString writeOnce(const QString& path, bool backup);
    PlanFileChoice choosePlanFile(const QString& caption, bool forSaving);
    void addRecent(const QString& path);
    int ask(const QString& text, int flags);

    PlanModel& m_model;
    RecentPlans* m_recent;
    std::function<bool(const QString&)> m_isLocal;
    Chooser m_chooser;
};

} // namespace velarin

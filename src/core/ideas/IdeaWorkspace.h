#pragma once
// Everything the program does with ideas, without windows: the current idea and
// its record, saving, analysis, editing and the commands of the "&Idée" menu.
// One workspace lives while a base is open; the main window shows its
// CurrentIdea and calls its operations.
#include "core/ideas/CurrentIdea.h"
#include "core/ideas/IdGenerator.h"
#include "core/ideas/IdeaAnalysis.h"
#include "core/ideas/IdeaCommands.h"
#include "core/ideas/IdeaEditor.h"
#include "core/ideas/IdeaRecord.h"
#include "core/ideas/IdeaSaver.h"

#include "core/storage/Database.h"

#include <functional>

namespace velarin {

class IdeaBase;
class KeyAnalyzer;
class Session;
class SessionTracker;

// What the windows want to hear; every window answers every call.
class IdeaObserver {
public:
    virtual ~IdeaObserver() = default;
    // The working copy was filled from another row: show it all again.
    virtual void ideaShown() = 0;
    // ShowEditState: read-only panel, lock box, save button, "&Enregistrer".
    virtual void editStateChanged(bool inEdit) = 0;
    // The key list box received a new text.
    virtual void keyListChanged() = 0;
    // The back button follows whether the history is empty.
    virtual void historyChanged() = 0;
    // Copies what the window holds and the working copy does not yet (the
    // title and text boxes) into the working copy, before it is stored or analysed.
    virtual void readForm() = 0;
};

// What the workspace asks of the rest of the program; every call is answered.
class IdeaProgramLinks {
public:
    virtual ~IdeaProgramLinks() = default;
    // RequestIdea of the main loop (the back command).
    virtual void requestIdea(qint16 origin, const QString& identifier) = 0;
    // QuitApplication (asks first); true when the program ends.
    virtual bool quitApplication() = 0;
    // The open outline holds the idea: it cannot be deleted.
    virtual bool outlineHoldsIdea(const QString& identifier) const = 0;
    // Runs a change of the stored links of a documentary reference (an idea
    // of it deleted): a window editing that reference stores what was typed
    // first and shows the reference again after.  Returns what change returns.
    virtual bool aroundReferenceChange(const QString& reference, const std::function<bool()>& change) = 0;
    // The idea is about to be deleted: the idea list drops its row.
    virtual void removeFromIdeaList(const QString& identifier) = 0;
};

class IdeaWorkspace {
public:
    IdeaWorkspace(Session& session, IdeaBase& base, KeyAnalyzer& analyzer, IdeaProgramLinks& links);
    IdeaWorkspace(const IdeaWorkspace&) = delete;
    IdeaWorkspace& operator=(const IdeaWorkspace&) = delete;

    CurrentIdea& idea() { return m_idea; }
    const CurrentIdea& idea() const { return m_idea; }
    IdeaRecord& records() { return m_records; }
    IdeaSaver& saver() { return m_saver; }
    IdeaAnalysis& analysis() { return m_analysis; }
    IdeaEditor& editor() { return m_editor; }
    IdeaCommands& commands() { return m_commands; }

    Session& session() { return m_session; }
    IdeaBase& base() { return m_base; }
    KeyAnalyzer& analyzer() { return m_analyzer; }
    IdGenerator& ids() { return *m_ids; }
    // Tests draw identifiers from a generator of their own.
    void setIdGenerator(IdGenerator& ids) { m_ids = &ids; }

    // The cursor of the shown idea (a failure when no base is open).
    TableCursor& rows();
    Database& database();
    bool readOnly() const;
    // The scrambler's key of the open base.
    QString programKey() const;
    // The names of the protection levels ("Mention0" to "Mention9").
    QStringList levelNames() const;

    // Menu ticks of "&Idée": "Analyse Auto" and "Enregistrement auto".
    bool analyseAuto = true;
    bool autoSaveChecked = true;

    // Links to the rest of the program, set by whoever owns the workspace.
    SessionTracker* tracker = nullptr;
    IdeaObserver* observer = nullptr;
    IdeaProgramLinks& links() { return m_links; }
    // Rewrites the key rows of an idea inside the save's transaction.
    std::function<void(Database& db, const QString& identifier, const QString& keyList)> writeIdeaKeys;
    // Copies what the windows hold into the working copy (IdeaObserver::readForm).
    void readWindows()
    {
        if (observer)
            observer->readForm();
    }

    // Calls for the main loop's views (LoopViews).
    QString currentIdentifier() const { return m_idea.id; }
    bool changeIdea(const QString& target) { return m_editor.changeIdea(target, true); }
    void dropHistoryHead();
    void autoSave(bool keepEditing);

    // Notifications to the observer.
    void notifyShown();
    void notifyEditState();
    void notifyKeyList();
    void notifyHistory();

private:
    Session& m_session;
    IdeaBase& m_base;
    KeyAnalyzer& m_analyzer;
    IdeaProgramLinks& m_links;
    IdGenerator m_defaultIds;
    IdGenerator* m_ids = &m_defaultIds;
    CurrentIdea m_idea;
    IdeaRecord m_records{*this};
    IdeaSaver m_saver{*this};
    IdeaAnalysis m_analysis{*this};
    IdeaEditor m_editor{*this};
    IdeaCommands m_commands{*this};
};

} // namespace velarin

#pragma once
// The reference that the reference window shows and edits: loading it by
// identifier, its edit lock, saving, the periodic release, linking and
// unlinking the current idea, deletion, the linked ideas, and following the
// current idea.  The window shows this object and its form; it keeps no rule.
#include "core/references/ReferenceForm.h"
#include "core/storage/Recordset.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace velarin {

class IdeaBase;
class IdeaWorkspace;
class ReferenceLinks;
class Session;
class TableCursor;

// What the reference window hears; every call is answered.
class ReferenceView {
public:
    virtual ~ReferenceView() = default;
    // Another record (or the same one, stored) is in the form: show every field again.
    virtual void fieldsShown() = 0;
    // Editing (the lock is held) or read-only.
    virtual void editStateChanged(bool editing) = 0;
    // The caption and "&Lier" follow whether the current idea names the reference.
    virtual void captionChanged() = 0;
};

// How a load went: the reference is shown, no reference has that identifier,
// or an error (reported) stopped it.
enum class ReferenceLoad { Loaded, NotFound, Failed };

class CurrentReference {
public:
    CurrentReference(Session& session, IdeaWorkspace& ideas);
    ~CurrentReference();
    CurrentReference(const CurrentReference&) = delete;
    CurrentReference& operator=(const CurrentReference&) = delete;

    ReferenceView* view = nullptr;

    // The record shown.
    bool loaded() const { return m_loaded; }
    const QString& docRef() const { return m_docRef; }
    int links() const { return m_links; }
    const QString& ideaList() const { return m_ideaList; }
    const ReferenceForm& form() const { return m_form; }
    bool editing() const { return m_editing; }
    bool modified() const { return m_modified; }
    DayCount lastEditTime() const { return m_lastEdit; }
    bool readOnly() const;
    // How many fields the window shows before it scrolls (RefPresenteNbClef).
    int shownRows() const;

    // The person typed in a field or ticked a box.
    void fieldEdited(int field, const QString& text);
    void fieldTicked(int field, bool checked);

    // ChangeReference: saves the shown reference, then loads id ("NEW": a new record).
    bool changeReference(const QString& id);
    ReferenceLoad load(const QString& id);
    // SaveReference: stores a modified reference (asking whether to link a reference
    // linked to no idea); false when it was not stored (error, lock, Cancel).
    bool saveReference();
    // LockReference: the record in edit (its lock taken); false when refused.
    bool lockReference();
    // ReleaseReference: stores what was typed, writes the record and drops its lock.
    void releaseReference();
    // The main loop's release, after the save interval: also restarts the interval.
    void periodicRelease();
    // "&Lier", "&Délier", "&Supprimer" and "&Idées liées...".
    bool linkIdea();
    bool unlinkIdea();
    bool deleteReference();
    QStringList linkedIdeas();
    // An idea became current: when followed (MontreBib), the window shows its
    // reference (true) or hides (false).  A reference that does not exist is
    // offered for unlinking.
    bool followIdea(bool followed);
    // The proposed values of a text field (option "STD" named like its column),
    // and the apply button's text joining them.
    QStringList valueList(int field);
    void rememberValue(int field, const QString& value);
    // "&Table...": saves the shown reference, then makes `table` the reference
    // table and shows its first record (a new one when it is empty); the choice
    // is kept in the base's settings.  An unsuitable table is reported and the
    // table named by the settings is opened again.  False when not changed.
    bool changeTable(const QString& table);
    // The tables that can be offered for that choice.
    QStringList userTables() const;
    // The base closes: nothing is shown any more.
    void forget();

    bool linkedToCurrentIdea() const;
    QString caption() const;
    bool canUnlink() const;

    static const QString kNew;

private:
    enum class Saved { Done, Cancelled, Failed };
    Saved save();
    TableCursor& rows();
    void showRecord(TableCursor& rows);
    bool retryLock(int attempt, const QString& error);
    bool findAgain();
    // Stores the form and `change` into the record in edit and writes it.  False
    // when a field was refused (the record stays in edit).  Throws DbError.
    bool writeRecord(const std::function<void(TableCursor&)>& change = {});
    void endEdit();
    void dropEdit() noexcept;
    void ideaReferenceChanged(const QString& docRef);
    ReferenceLinks linksOfBase();
    bool linkChecks(QString* oldReference);
    void notice(const QString& text, bool forced = true);
    void notifyCaption();
    bool showTable();
    void restoreTable(const QString& docRef);

    Session& m_session;
    IdeaWorkspace& m_ws;
    IdeaBase& m_base;
    ReferenceForm m_form;
    Bookmark m_bookmark;
    QString m_docRef;
    QString m_ideaList;
    int m_links = 0;
    bool m_loaded = false;
    bool m_editing = false;
    bool m_modified = false;
    DayCount m_lastEdit = 0;
};

// The text of a stored reference, for the key analysis of its ideas.
QString storedReferenceText(IdeaWorkspace& ws, const QString& docRef);

} // namespace velarin

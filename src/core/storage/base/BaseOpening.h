#pragma once
// Choosing and opening an idea base: the directory dialog's outcome, the opening
// of the base in its mode, the per-base settings read at each opening, the crash
// tracker check and the key analyser's lists.  The windows follow through
// BaseOpeningViews; the dialog itself is a BaseDirectoryDialog.
#include "core/storage/base/QueryMenuItems.h"

#include <QString>
#include <QStringList>

namespace velarin {

class Session;

// What an opening asks of the windows; every call must be answered.
class BaseOpeningViews {
public:
    virtual ~BaseOpeningViews() = default;
    // Before another base opens: the signature box is hidden, "&Action" shown only
    // in exclusive mode, "E&changes" and "&Menus simplifiés" hidden.
    virtual void prepareMenus(bool exclusive) = 0;
    virtual void clearQueryMenus() = 0;
    // The key search, keys, reference search and reference table windows close,
    // the idea list empties.
    virtual void closeSecondaryWindows() = 0;
    virtual void buildQueryMenus(const QueryMenuItems& items) = 0;
    // "&Objet" is shown when a companion program is named (AppName).
    virtual void showObjectMenu(bool shown) = 0;
    virtual void setMainCaption(const QString& caption) = 0;
    // "&Menus simplifiés" is shown again and the menu set applied.
    virtual void applyMenuSet(bool complete) = 0;
    virtual void fillProtectionList(const QStringList& names) = 0;
    // The import lists of new and modified ideas are emptied.
    virtual void clearImportLists() = 0;
    // Save and new-idea commands, lock box and read-only panel.
    virtual void showEditCommands(bool readOnly) = 0;
    virtual void setIdeaListOrder(const QString& order) = 0;
    // The base was closed: the idea shown from it is gone (saved before by
    // the end of the session's work), so that nothing typed or saved
    // automatically reaches another base under its identifier.
    virtual void baseClosed() = 0;
};

// The directory dialog ("PathForm").
class BaseDirectoryDialog {
public:
    virtual ~BaseDirectoryDialog() = default;
    // Shows directory and the two modes and lets the person change them; false
    // when the person cancelled.
    virtual bool choose(QString& directory, bool& exclusive, bool& readOnly) = 0;
};

class BaseOpening {
public:
    BaseOpening(Session& session, BaseOpeningViews& views) : m_session(session), m_views(views) {}

    // Shows the dialog and, unless cancelled, opens the chosen base.  True when
    // the person cancelled (dialogCancelled is then set) or the base opened;
    // false when the opening failed, so that the dialog is shown again.
    bool chooseBaseDirectory(BaseDirectoryDialog& dialog);
    // The dialog again and again until a base opens (true) or the person cancels.
    bool chooseUntilDone(BaseDirectoryDialog& dialog);
    // "Répertoire ...": as chooseUntilDone; when the person cancels after a
    // failed opening closed the base, the previous base is opened again.
    bool chooseAnotherBase(BaseDirectoryDialog& dialog);

    // (Re)opens the base of the session's base directory and reads its settings
    // again; with the same directory and not forced, only a change of mode
    // reopens the base.
    bool openBaseAndLoadOptions(bool force);

    static inline const QString kListOrder = QStringLiteral("Idée.DteMaj DESC");

private:
    bool openAnotherBase();
    void closeBase();
    bool reopenInNewMode();
    bool openIdeaBase();
    void loadSettings();
    void readListSettings();
    void readAnalysisSettings();
    void checkClipFile();
    void rememberOpened();

    Session& m_session;
    BaseOpeningViews& m_views;
};

} // namespace velarin

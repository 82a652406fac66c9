#pragma once
// The windows around the main one: the keys window, the idea list, the key
// search and the plan.  They are loaded at their first use; the keys window and
// the key search are unloaded when another base opens or the menu set changes,
// so that they follow the base's indexes and the menus; the idea list is
// emptied when another base opens and keeps its selection when the menu set
// changes.  The plan window lives as long as the program.
#include <QObject>
#include <QPoint>
#include <QStringList>

#include <memory>

namespace velarin::ui {

class KeySearchWindow;
class KeysWindow;
class ListWindow;
class PlanWindow;
class ReferenceWindowHost;
class ProgramShell;
class ReferenceSearchShellHost;
class ReferenceSearchWindow;

class SecondaryWindows : public QObject {
public:
    explicit SecondaryWindows(ProgramShell& shell);
    ~SecondaryWindows() override;

    void showKeys();
    void showList();
    void showKeySearch();
    // The button bar's key search: in its normal state, centred on the screen.
    void showKeySearchCentred();
    void hideKeySearch();
    void showPlan();
    // The reference key search (the reference window's "&Recherche et liste..."
    // and, centred on the screen, its button `CommandRech`).
    void showReferenceSearch();
    void showReferenceSearchCentred();

    // Loaded only (nullptr when not loaded).
    KeysWindow* keys() const { return m_keys.get(); }
    ListWindow* list() const { return m_list.get(); }
    KeySearchWindow* keySearch() const { return m_keySearch.get(); }
    ReferenceSearchWindow* referenceSearch() const { return m_referenceSearch.get(); }
    PlanWindow* plan() const { return m_plan.get(); }
    PlanWindow& planWindow();
    ListWindow& listWindow();
    // The reference window and its ties to the current idea.
    ReferenceWindowHost& references() { return *m_references; }

    // The base closes for good (the end of the program).
    void unloadBaseWindows();
    // Another base opens: the key search and keys windows close, the idea list
    // empties and takes the new base's sort order and filter dates.
    void baseChanged();
    void menuSetChanged(bool complete);
    // The entries of the base's saved filter queries in the idea list.
    void setSavedFilters(const QStringList& names);
    // The base closed: no saved filter entries, an empty filter clause.
    void clearSavedFilters();
    // A deleted idea leaves the idea list.
    void removeFromList(const QString& identifier);

    // The main loop's calls.
    void syncList(const QString& identifier);
    void syncOutline(const QString& identifier);
    void refreshTitle(const QString& identifier, const QString& plainTitle);

    // The plan's calls about the idea list.
    QStringList resultList() const;
    void selectResult(int index);
    void refreshPlanMarks(const QString& identifier = {});

private:
    KeysWindow& keysWindow();
    void unloadKeyWindows();
    KeySearchWindow& keySearchWindow();
    ReferenceSearchWindow& referenceSearchWindow();
    void insertIntoPlan(const QString& identifier);
    void showButtonBarAt(QWidget* window, QPoint inside);
    void showMain();

    ProgramShell& m_shell;
    std::unique_ptr<PlanWindow> m_plan;
    std::unique_ptr<KeysWindow> m_keys;
    std::unique_ptr<ListWindow> m_list;
    std::unique_ptr<KeySearchWindow> m_keySearch;
    std::unique_ptr<ReferenceSearchShellHost> m_referenceHost;
    std::unique_ptr<ReferenceSearchWindow> m_referenceSearch;
    std::unique_ptr<ReferenceWindowHost> m_references;
};

} // namespace velarin::ui

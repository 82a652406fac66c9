#pragma once
// "PathForm": the dialog that designates the directory of the idea base, with
// the mounted volumes in place of drives, the search for bases below a folder,
// and the exclusive and read-only modes.
#include "core/storage/base/BaseOpening.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

namespace velarin {
class Legend;
class Session;
}

namespace velarin::ui {

class LegendLabel;

class PathForm : public QDialog {
public:
    PathForm(Session& session, Legend& legend, QWidget* parent = nullptr);
    ~PathForm() override;

    void setChoice(const QString& directory, bool exclusive, bool readOnly);
    // The chosen directory and modes.
    QString directory() const;
    bool exclusive() const;
    bool readOnly() const;

    // Shows a directory: its folders in the directory list, the drive that holds it.
    void setPath(const QString& path);
    // "&Chercher les bases d'idées": the bases below the folder shown.
    void searchBases();
    void nextBase() { moveInFoundList(1); }
    void previousBase() { moveInFoundList(-1); }
    // The bases found by the last search.
    QStringList foundBases() const;

    // "Aide" opens the help at this context when set; else the dialog explains itself.
    std::function<void(int context)> onHelp;
    static constexpr int kHelpContext = 110;
    static constexpr int kLegendMilliseconds = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void setLegends();
    void fillDrives();
    void driveChosen(int index);
    void pathEdited(const QString& text);
    void folderActivated(QListWidgetItem* item);
    void folderClicked(QListWidgetItem* item);
    void fillFolders(const QString& path);
    void followDrive(const QString& path);
    void moveInFoundList(int step);
    void positionOnFound();
    void showHelp();

    Session& m_session;
    Legend& m_legend;
    QComboBox* m_drives;
    QLineEdit* m_path;
    QListWidget* m_folders;
    QListWidget* m_found;
    QCheckBox* m_exclusive;
    QCheckBox* m_readOnly;
    QPushButton* m_continue;
    QPushButton* m_cancel;
    QPushButton* m_search;
    QPushButton* m_next;
    QPushButton* m_previous;
    QPushButton* m_help;
    LegendLabel* m_legendPanel;
    QTimer* m_legendTimer;
    QString m_listedFolder; // the folder whose folders the directory list shows
};

// The directory dialog of the opening of a base: a fresh PathForm each time.
class PathFormDialog : public BaseDirectoryDialog {
public:
    PathFormDialog(Session& session, Legend& legend) : m_session(session), m_legend(legend) {}

    bool choose(QString& directory, bool& exclusive, bool& readOnly) override;

    QWidget* parent = nullptr;
    // Called after the dialog closed (the splash window is painted again).
    std::function<void()> afterShown;
    // Passed to each dialog: "Aide" opens the help at its context.
    std::function<void(int context)> onHelp;

private:
    Session& m_session;
    Legend& m_legend;
};

} // namespace velarin::ui

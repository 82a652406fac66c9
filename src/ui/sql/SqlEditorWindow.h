#pragma once
// "fSQL", the SQL editor: a statement box, "Recommencer", "&Annuler" and
// "&Continuer", the check box "&Voir la feuille de réponse" and the "&Edition"
// menu with its own undo.  "&Continuer" runs the text through the query runner
// (RunQueryText); the answer sheet is the runner's views' to show.
#include <QDialog>

class QAction;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace velarin {
class AppSettings;
class EditClipboard;
class Interaction;
class QueryRunner;
class SelectionList;
} // namespace velarin

namespace velarin::ui {

class SqlEditorWindow : public QDialog {
public:
    struct Services {
        QueryRunner& runner;
        SelectionList& list;
        const AppSettings& settings;
        Interaction& ui;
        EditClipboard& clipboard;
        bool readOnly = false;
    };

    explicit SqlEditorWindow(const Services& services, QWidget* parent = nullptr);

    QPlainTextEdit* statementBox() const { return m_box; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every way out keeps the check box's state; the close box cancels.
    void done(int result) override;

private:
    void buildControls();
    void buildEditMenu(QWidget* bar);
    void restore();
    void restart();
    void cancel();
    void carryOn();
    void textChanged();
    void undo();
    QString statementSetting(const char* section) const;

    Services m_s;
    QPlainTextEdit* m_box = nullptr;
    QPushButton* m_restart = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_continue = nullptr;
    QCheckBox* m_sheet = nullptr;
    QAction* m_undo = nullptr;
    QString m_undoText;
    bool m_hasUndo = false;
};

} // namespace velarin::ui

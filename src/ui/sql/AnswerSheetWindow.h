#pragma once
// The answer sheet window `fDynagrid`: a bar of commands above a grid showing
// one page of an AnswerSheet.  Shown modally by showAnswerSheet().
#include "core/sql/AnswerSheet.h"

#include <QDialog>

class QTableWidget;

namespace velarin {
class Session;
}

namespace velarin::ui {

class FindDialog;

// What the sheet hands over when it closes.
class AnswerSheetHost {
public:
    virtual ~AnswerSheetHost() = default;
    // "&Continuer": the identifiers replace the selection, which is shown.
    virtual void transferToSelection(const QStringList& identifiers) = 0;
    // A row's idea: asked of the main loop, which shows it at its next pass.
    virtual void requestIdea(const QString& identifier) = 0;
};

struct AnswerSheetResult {
    int transferred = 0;  // identifiers put into the selection
    int dialogState = -1; // 0 after a transfer, 999 after an idea was asked for, -1 otherwise
};

// Opens the answer sheet of a SELECT statement over the session's open base
// and waits until it closes.
AnswerSheetResult showAnswerSheet(const QString& statement, Session& session, AnswerSheetHost& host,
                                  QWidget* parent);

class AnswerSheetWindow : public QDialog {
public:
    AnswerSheetWindow(AnswerSheet& sheet, AnswerSheetHost& host, const QString& title, QWidget* parent);
    ~AnswerSheetWindow() override;

    const AnswerSheetResult& result() const { return m_result; }
    QTableWidget* grid() const { return m_grid; }
    // The commands of the bar, for the tests as for the buttons.
    void firstPage();
    void nextRow();
    void nextPage();
    void filter(const QString& condition);
    void sortSelectedColumn();
    bool find(const FindCriteria& criteria);
    void rebuild();
    void transfer();
    void openRow(int row);

private:
    void buildBar();
    void showPage();
    void setColumnWidths();
    void askFilter();
    void askFind();
    void afterChange(bool ok);

    AnswerSheet& m_sheet;
    AnswerSheetHost& m_host;
    QString m_title;
    QTableWidget* m_grid = nullptr;
    FindDialog* m_find = nullptr;
    AnswerSheetResult m_result;
};

} // namespace velarin::ui

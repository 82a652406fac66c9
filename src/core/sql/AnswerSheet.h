#pragma once
// The answer sheet: the rows of a selection shown page by page before they
// become a list of ideas.  Pages are read forward from the engine, so the first
// page of a large table costs no more than the page; the count of the rows
// runs under the progress window and stops when the person cancels it.  The
// sheet filters and sorts through the engine, finds a value in the page shown,
// transfers the identifiers of its rows into the selection and names the idea
// of a row to open.  The window `fDynagrid` is a view of it.
#include "core/storage/FieldValue.h"
#include "core/storage/RowReader.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace velarin {

class Database;
class ErrorReporter;
class StatusIndicator;

struct SheetRow {
    qint64 number = 0;               // 1 for the first row of the selection
    std::vector<FieldValue> values;  // whole, as the engine gives them
};

// What the find dialog asks: a column, an operator among kFindOperators, a value.
struct FindCriteria {
    int column = -1;
    QString op = QStringLiteral("=");
    QString value;
    bool matchCase = false;
};

class AnswerSheet {
public:
    static constexpr int kDefaultPageSize = 200;
    // The selection holds at most this many identifiers.
    static constexpr int kMaxTransferred = 333334;
    // A cell shows at most this many characters of its value.
    static constexpr int kCellLength = 255;
    static const QStringList kFindOperators;

    // The page size of the setting "GrilleNombreMaxLignes"; below 1 it is the default.
    static int pageSizeFrom(int setting) { return setting < 1 ? kDefaultPageSize : setting; }

    AnswerSheet(Database& db, StatusIndicator& status, ErrorReporter& errors, int pageSize);
    ~AnswerSheet();

    // Builds the sheet over a selection: counts its rows and reads the first page.
    // False, after the message, when the statement fails or gives no row.
    bool open(const QString& sql);
    // The statement the rows come from (the opening one, filtered and sorted since).
    const QString& source() const { return m_source; }
    // The number of rows, -1 when the count was cancelled.
    qint64 total() const { return m_total; }
    QString caption(const QString& title) const;

    int columnCount() const { return int(m_fields.size()); }
    const FieldDef& field(int column) const { return m_fields[size_t(column)]; }
    // Row 0 of the grid: the field names in capitals.
    QStringList headers() const;
    const std::vector<SheetRow>& rows() const { return m_rows; }
    // The text of a cell: trimmed, Null empty, at most kCellLength characters.
    QString cellText(int row, int column) const;
    static QString cellText(const FieldValue& value, FieldType type);

    // "&>>": the rows after those shown.  False when there are none or it failed.
    bool atEnd() const { return m_atEnd; }
    bool nextPage();
    // "&<<": from the first row again.
    bool firstPage();
    // "&Filtrer" and "&Trier": the rows meeting an engine condition, the rows in
    // the order of one column.  On an engine error the sheet keeps its rows;
    // when no row is left, closeRequested() becomes true.
    bool filter(const QString& condition);
    // Sorting on several columns at once is refused with a message.
    bool sortOn(int firstColumn, int lastColumn);
    bool closeRequested() const { return m_closeRequested; }

    // "&Trouver": the first row of the page meeting the criteria; -1 when none,
    // after a message (with its beep).  Numbers and dates are compared as such.
    int find(const FindCriteria& criteria) const;

    // "&Continuer": the identifiers of rows first..last (of the page) replace the
    // selection; the result is the number put in it.
    int transfer(int first, int last, QStringList& selection) const;
    // The identifier of the idea of a row, to ask the main loop for; empty (after
    // the message) when the sheet has no CLUQ column.
    QString ideaOfRow(int row) const;

private:
    enum class Built { Rows, Empty, Failed };
    Built rebuild(const QString& sql, const QString& failurePrefix);
    bool narrow(const QString& sql);
    bool readPage();
    qint64 countRows(const QString& sql);
    int columnNamed(const QString& upperName) const;

    Database& m_db;
    StatusIndicator& m_status;
    ErrorReporter& m_errors;
    int m_pageSize;
    QString m_source;
    qint64 m_total = 0;
    std::unique_ptr<RowReader> m_reader;
    std::vector<FieldDef> m_fields;
    std::vector<SheetRow> m_rows;
    qint64 m_shown = 0; // rows read from the reader
    bool m_atEnd = true;
    bool m_closeRequested = false;
};

} // namespace velarin

/*
 * Builds and pages the answer sheet. rebuild counts a statement's rows under a cancellable
 * progress window, opens a forward reader, keeps the field definitions, and has readPage pull up
 * to m_pageSize rows at a time into m_rows. open, filter and sortOn all go through rebuild, and
 * filter and sortOn wrap the current source as a subquery. A statement that fails or counts no
 * rows leaves the previous rows in place. Errors met while reading are reported and set
 * m_closeRequested for the window to act on, and firstPage reopens the reader because it only
 * moves forward.
 */
#include "core/sql/AnswerSheet.h"

#include "core/shell/DateFormats.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"

#include <QElapsedTimer>

namespace velarin {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kBaseError = QStringLiteral("Erreur base d'idées: ");
// Between two looks at the "Annuler" button while counting.
constexpr qint64 kCancelPollMs = 30;

// The progress window of a count, shown only when the count lasts.
class CountProgress {
public:
    explicit CountProgress(StatusIndicator& status) : m_status(status) {}
    // Only a window that a call to cancelled() showed is closed, so a count that never polls shows
    // nothing.
    ~CountProgress()
    {
        if (m_shown)
            m_status.endCancellable();
    }
    CountProgress(const CountProgress&) = delete;
    CountProgress& operator=(const CountProgress&) = delete;

    // The first call shows the window and asks at once. Later calls ask again only once 30 ms have
    // passed since the last asking, so the engine can poll on every row at little cost.
    bool cancelled()
    {
        if (!m_shown) {
            m_status.beginCancellable(QStringLiteral("Comptage des lignes de la feuille de réponse"));
            m_shown = true;
        } else if (m_since.elapsed() < kCancelPollMs) {
            return false;
        }
        m_since.start();
        return m_status.cancelRequested();
    }

private:
    StatusIndicator& m_status;
    QElapsedTimer m_since;
    bool m_shown = false;
};

} // namespace

AnswerSheet::AnswerSheet(Database& db, StatusIndicator& status, ErrorReporter& errors, int pageSize)
    : m_db(db), m_status(status), m_errors(errors), m_pageSize(pageSizeFrom(pageSize))
{
}

AnswerSheet::~AnswerSheet() = default;

qint64 AnswerSheet::countRows(const QString& sql)
{
    CountProgress progress(m_status);
    // The engine calls the lambda while it counts. The progress object closes its window when this
    // returns or throws.
    return m_db.countRows(sql, [&progress] { return progress.cancelled(); });
}

bool AnswerSheet::open(const QString& sql)
{
    const Built built = rebuild(sql, QStringLiteral("Erreur au cours de la recherche: ") + kLineBreak);
    // An empty result is only reported here: the sheet keeps its earlier state and stays open.
    if (built == Built::Empty)
        m_errors.reportError(QStringLiteral("Aucun enregistrement trouvé."));
    return built == Built::Rows;
}

// The filter and the sort: a result without rows closes the sheet.
bool AnswerSheet::narrow(const QString& sql)
{
    const Built built = rebuild(sql, kBaseError);
    if (built == Built::Empty) {
            m_errors.reportError(QStringLiteral("Pas trouvé d'enregistrement"));
        // Unlike open, an empty filtered or sorted result asks the window to close.
        m_closeRequested = true;
    }
    return built == Built::Rows;
}

AnswerSheet::Built AnswerSheet::rebuild(const QString& sql, const QString& failurePrefix)
{
    qint64 total = 0;
    std::unique_ptr<RowReader> reader;
    // Nothing of the sheet changes until both the count and the reader succeed, so an error or a
    // zero count leaves the old rows and source in place.
    try {
        total = countRows(sql);
        // A cancelled count gives -1, which still opens the reader; only a count of zero skips it.
        if (total != 0)
            reader = m_db.openReader(sql);
    } catch (const DbError& e) {
        m_errors.reportError(failurePrefix + e.description());
        return Built::Failed;
    }
    if (total == 0)
        return Built::Empty;
    m_source = sql;
    m_total = total;
    m_reader = std::move(reader);
    m_fields.clear();
    for (int i = 0; i < m_reader->fieldCount(); ++i)
        m_fields.push_back(m_reader->fieldDef(i));
    m_rows.clear();
    m_shown = 0;
    m_atEnd = false;
    if (readPage())
        return Built::Rows;
    // A first page with no rows is Empty, unless readPage met an engine error, which it reports
    // itself and marks with m_closeRequested.
    return m_rows.empty() && !m_closeRequested ? Built::Empty : Built::Failed;
}

bool AnswerSheet::readPage()
{
    const BusyGuard busy(m_status, QStringLiteral("Chargement de la grille"));
    std::vector<SheetRow> page;
    try {
        while (int(page.size()) < m_pageSize && m_reader->next()) {
            SheetRow row;
            // Numbers continue from the rows already read: with 200 rows per page, the third page
            // starts at 401.
            row.number = m_shown + qint64(page.size()) + 1;
            for (int i = 0; i < columnCount(); ++i)
                row.values.push_back(m_reader->value(i));
            page.push_back(std::move(row));
        }
    } catch (const DbError& e) {
        m_errors.reportError(kBaseError + e.description());
        m_closeRequested = true;
        return false;
    }
    m_shown += qint64(page.size());
    // Example with a page size of 200 and 400 rows: the second page brings m_shown to 400 and ends
    // the sheet without an empty read. When the count was cancelled (m_total -1), only a short
    // page ends it.
    m_atEnd = int(page.size()) < m_pageSize || (m_total >= 0 && m_shown >= m_total);
    // An empty page leaves the rows already shown in m_rows.
    if (page.empty())
        return false;
    m_rows = std::move(page);
    return true;
}

bool AnswerSheet::nextPage()
{
    if (m_atEnd || !m_reader)
        return false;
    return readPage();
}

bool AnswerSheet::firstPage()
{
    // When the first page is already shown there is no reread; otherwise the forward-only reader
    // is reopened on m_source.
    if (!m_rows.empty() && m_rows.front().number == 1)
        return true;
    try {
        m_reader = m_db.openReader(m_source);
    } catch (const DbError& e) {
        m_errors.reportError(kBaseError + e.description());
        m_closeRequested = true;
        return false;
    }
    m_shown = 0;
    m_atEnd = false;
    return readPage();
}

bool AnswerSheet::filter(const QString& condition)
{
    // A blank condition changes nothing and counts as success.
    if (condition.trimmed().isEmpty())
        return true;
    // The current source becomes a subquery, so successive filters and sorts nest around the
    // opening statement.
    return narrow(QStringLiteral("SELECT * FROM (") + m_source + QStringLiteral(") WHERE ") + condition);
}

bool AnswerSheet::sortOn(int firstColumn, int lastColumn)
{
    if (lastColumn > firstColumn) {
        m_errors.reportError(QStringLiteral("Ne sélectionner qu'une seule colonne."));
        return false;
    }
    const int column = firstColumn;
    // An out-of-range or unnamed column is left unsorted and counts as success.
    if (column < 0 || column >= columnCount() || m_fields[size_t(column)].name.isEmpty())
        return true;
    // The real name of the field, not the capitals of the grid's first row.
    const QString name = QStringLiteral("[") + m_fields[size_t(column)].name + QStringLiteral("]");
    return narrow(QStringLiteral("SELECT * FROM (") + m_source + QStringLiteral(") ORDER BY ") + name);
}

QString AnswerSheet::caption(const QString& title) const
{
    if (m_total < 0)
        return QStringLiteral(" Feuille de réponse: ") + title;
    // A count above the page size means the sheet shows only part of the rows at a time; a count
    // of -1 leaves the number out of the caption.
    if (m_total > m_pageSize)
        return QStringLiteral(" feuille de réponse: %1 [%2 total rows]").arg(title).arg(m_total);
    return QStringLiteral(" feuille de réponse: %1 [%2 rows]").arg(title).arg(m_total);
}

QStringList AnswerSheet::headers() const
{
    QStringList names;
    // columnNamed and transfer match against these capitals, so they look names up in upper case.
    for (const FieldDef& f : m_fields)
        names << f.name.toUpper();
    return names;
}

QString AnswerSheet::cellText(const FieldValue& value, FieldType type)
{
    if (value.isNull())
        return {};
    // A date held as a number is formatted; a date held as text falls through to the plain text
    // path.
    if (type == FieldType::Date && (value.isReal() || value.isInteger()))
        return formatDisplayDate(value.toDouble());
    // The cut to kCellLength comes before trimming, so blanks at the cut are removed too.
    return value.toString().left(kCellLength).trimmed();
}

QString AnswerSheet::cellText(int row, int column) const
{
    return cellText(m_rows[size_t(row)].values[size_t(column)], m_fields[size_t(column)].type);
}

int AnswerSheet::columnNamed(const QString& upperName) const
{
    const QStringList names = headers();
    return int(names.indexOf(upperName));
}

} // namespace velarin

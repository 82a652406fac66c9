#pragma once
// The fields of the reference window, without the window: which columns of the
// reference table are shown, what each editor shows ("ND" for an empty value,
// dates with their four-digit year), what the person changed, and what is
// stored back.  Only the fields the person changed are written.
#include "core/shell/Clock.h"
#include "core/storage/SchemaTypes.h"

#include <QList>
#include <QString>
#include <optional>

namespace velarin {

class ErrorReporter;
class FieldValue;
class Recordset;
class TableCursor;

struct ReferenceField {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;          // characters of a Text column
    int column = 0;        // position in the table
    QString text;          // what the editor holds
    bool checked = false;  // a Yes/No column's box
    QString shownText;     // as shown by the last load
    bool shownChecked = false;
    bool shownNull = false;  // the value shown was empty (Null)
    double shownDate = 0.0;  // a date column's value shown
    bool forced = false;     // stored whatever it holds (the record was made again)

    bool isText() const { return type == FieldType::Text || type == FieldType::Memo; }
    bool isNumber() const;
    bool changed() const
    {
        return forced || (type == FieldType::YesNo ? checked != shownChecked : text != shownText);
    }
};

class ReferenceForm {
public:
    // What an empty value shows.
    static const QString kNull;

    // The columns that link references and ideas, never shown as fields.
    static bool isLinkColumn(const QString& name);
    // Takes the shown columns of the table the rows come from, in order.
    void build(const Recordset& rows);

    int count() const { return static_cast<int>(m_fields.size()); }
    const QList<ReferenceField>& fields() const { return m_fields; }
    const ReferenceField& field(int i) const { return m_fields[i]; }
    int indexOf(const QString& name) const;

    // Shows the current row; nothing counts as changed afterwards.
    void show(const Recordset& rows);
    void setText(int i, const QString& text) { m_fields[i].text = text; }
    void setChecked(int i, bool checked) { m_fields[i].checked = checked; }
    bool changed() const;

    // Writes the changed fields into the edited row.  A value the column cannot
    // take (text too long, not a number) is refused with a message naming the
    // field, and then nothing is written: false.
    bool store(TableCursor& rows, DayCount now, ErrorReporter& errors) const;
    // After a write: what the editors hold is what is stored.
    void markStored();
    // Every field is to be stored, as into a new record.
    void markAllChanged();

    // The texts of the text and memo fields, trimmed, joined with single blanks.
    QString referenceText() const;

private:
    std::optional<FieldValue> valueToStore(const ReferenceField& f, DayCount now, ErrorReporter& errors,
                                           bool* refused) const;

    QList<ReferenceField> m_fields;
};

} // namespace velarin

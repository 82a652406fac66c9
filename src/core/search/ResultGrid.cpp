/*
 * Builds and keeps the text rows of the idea list's grid. gridRowText reads one idea from Idée by
 * its trimmed identifier, drops it when it is missing, unreadable or refused by the access check,
 * and hands it to formatRow, which lays out the four tab-separated cells. fill rebuilds every row
 * from a selection, while removeRow, retitle and refreshRows edit rows in place and keep the
 * highlighted index on the same idea. selectedIdea reads the identifier back from the highlighted
 * row's first cell rather than from the stored identifier.
 */
#include "core/search/ResultGrid.h"

#include "core/richtext/RtfToText.h"
#include "core/shell/DateFormats.h"
#include "core/search/SpacedNumber.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin {

namespace {

// Plain text kept on one line, so that it stays inside its cell.
QString oneLine(QString text)
{
    // The pair is replaced first so that it becomes one blank, not the two the loop below would
    // give.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& ch : text) {
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    }
    return text;
}

QString titleCell(const QString& plainTitle)
{
    // Truncation is on, so a longer title is cut at kTitleWidth characters and a shorter one is
    // padded, which keeps every title cell the same width.
    return oneLine(plainTitle).leftJustified(ResultGrid::kTitleWidth, QLatin1Char(' '), true);
}

} // namespace

ResultGrid::ResultGrid(IdeaBase& base, IdeaAccessCheck accessible, PlanMembership inPlan)
    : m_base(base), m_accessible(std::move(accessible)), m_inPlan(std::move(inPlan))
{
}

QString ResultGrid::formatRow(const Recordset& idea, bool inPlan)
{
    const QString identifier = idea.value(QStringLiteral("Cluq")).toString();
    // The length cell counts the characters of the trimmed plain text, not of the stored rich
    // text.
    const QString text = RtfToText(idea.value(QStringLiteral("Texte")).toString()).trimmed();
    const FieldValue updated = idea.value(QStringLiteral("DteMaj"));
    // Both marks are three characters wide, so the length stays aligned whether or not the idea is
    // in the plan.
    const QString mark = inPlan ? QStringLiteral(" * ") : QStringLiteral("   ");
    return QStringList{
        identifier.leftJustified(kIdentifierWidth),
        mark + spacedNumber(text.length()).leftJustified(kLengthWidth),
        titleCell(RtfToText(idea.value(QStringLiteral("Titre")).toString())),
        updated.isNull() ? QString() : formatDisplayDate(updated.toDouble()),
    }.join(QLatin1Char('\t'));
}

QString ResultGrid::gridRowText(const QString& identifier)
{
    Database* db = m_base.database();
    if (!db || identifier.trimmed().isEmpty())
        return {};
    // Any database error gives an empty row, exactly as a missing idea does, so callers cannot
    // tell the two apart.
    try {
        const auto idea = db->openSnapshot(QStringLiteral("SELECT * FROM Idée WHERE Cluq = ?"),
                                           {identifier.trimmed()});
        if (!idea->hasRow() || (m_accessible && !m_accessible(*idea)))
            return {};
        return formatRow(*idea, m_inPlan && m_inPlan(identifier.trimmed()));
    } catch (const DbError&) {
        return {};
    }
}

void ResultGrid::clear()
{
    m_rows.clear();
    m_highlighted = -1;
}

bool ResultGrid::removeRow(const QString& identifier)
{
    const int row = rowOf(identifier);
    if (row < 0)
        return false;
    m_rows.erase(m_rows.begin() + row);
    // The highlight follows its idea: with row 3 highlighted, removing row 1 moves it to 2;
    // removing the highlighted row itself clears it.
    if (m_highlighted == row)
        m_highlighted = -1;
    else if (m_highlighted > row)
        --m_highlighted;
    return true;
}

int ResultGrid::fill(const QStringList& selection)
{
    clear();
    for (const QString& identifier : selection) {
        QString text = gridRowText(identifier);
        if (!text.isEmpty())
            m_rows.push_back({identifier.trimmed(), std::move(text)});
    }
    // On an empty selection this leaves no highlight, since highlight rejects row 0 when there are
    // no rows.
    highlight(0);
    return count();
}

QString ResultGrid::countText() const
{
    // Zero and one both take the singular, so 0 gives "0 idée".
    return spacedNumber(count()) + (count() < 2 ? QStringLiteral(" idée") : QStringLiteral(" idées"));
}

void ResultGrid::highlight(int row)
{
    m_highlighted = row >= 0 && row < count() ? row : -1;
}

int ResultGrid::rowOf(const QString& identifier) const
{
    const QString wanted = identifier.trimmed();
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].identifier == wanted)
            return static_cast<int>(r);
    }
    return -1;
}

int ResultGrid::retitle(const QString& identifier, const QString& plainTitle)
{
    const int row = rowOf(identifier);
    if (row < 0)
        return row;
    QString& text = m_rows[static_cast<std::size_t>(row)].text;
    QStringList cells = text.split(QLatin1Char('\t'));
    // A row with two cells or fewer keeps its text, but is still highlighted and its index
    // returned.
    if (cells.size() > 2) {
        cells[2] = titleCell(plainTitle);
        text = cells.join(QLatin1Char('\t'));
    }
    highlight(row);
    return row;
}

void ResultGrid::refreshRows(const QString& identifier)
{
    const QString wanted = identifier.trimmed();
    for (GridRow& row : m_rows) {
        // An empty (or blank) identifier matches every row.
        if (!wanted.isEmpty() && row.identifier != wanted)
            continue;
        const QString text = gridRowText(row.identifier);
        if (!text.isEmpty())
            row.text = text;
    }
}

QString ResultGrid::selectedIdea() const
{
    if (m_highlighted < 0)
        return {};
    const QString& text = m_rows[static_cast<std::size_t>(m_highlighted)].text;
    return identifierOfCell(text.section(QLatin1Char('\t'), 0, 0));
}

QString ResultGrid::identifierOfCell(const QString& cell)
{
    bool ok = false;
    // Example: "  00a3F " parses as hexadecimal and comes back as "A3F"; text that is not
    // hexadecimal gives an empty result.
    const qulonglong value = cell.trimmed().toULongLong(&ok, 16);
    if (!ok || value == 0)
        return {};
    return QString::number(value, 16).toUpper();
}

} // namespace velarin

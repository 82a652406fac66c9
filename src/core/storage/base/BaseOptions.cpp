/*
 * Reads and writes option rows addressed by a section and a name, through the option cursor that
 * IdeaBase exposes. Each public method first seeks the row on the "SYSProfileIndex" index, then
 * edits its value column or adds a new row. Every write path catches DbError and passes it to
 * failed, which drops any pending row and reports the error, while readOption lets errors reach
 * its caller. The cursor is shared with IdeaBase, so seek moves its current row, and setValue
 * works on the row that the preceding seek left current.
 */
#include "core/storage/base/BaseOptions.h"

#include "core/shell/ErrorReporter.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/jet/JetFunctions.h"

namespace velarin {

namespace {

// Column names of the option table: the section, the option name and the value text.
const QString kSection = QStringLiteral("SYSConfig");
const QString kName = QStringLiteral("SYSProfileVar");
const QString kValue = QStringLiteral("SYSProfileString");

bool isSeparator(QChar c) { return c == QLatin1Char(';') || c == QLatin1Char(' '); }

// Whether word stands in list as a whole word, the separators being ";" and space.
bool containsWord(const QString& list, const QString& word)
{
    if (word.isEmpty())
        return false;
    // Each occurrence is tried in turn until one is bounded by separators or the list ends; for
    // list "AB; B; " and word "B", the hit at 1 follows 'A' and is rejected, while the hit at 4
    // follows a space and precedes ';' and matches.
    for (qsizetype at = list.indexOf(word); at >= 0; at = list.indexOf(word, at + 1)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || isSeparator(list[at - 1])) && (end == list.size() || isSeparator(list[end])))
            return true;
    }
    return false;
}

// Every helper goes through here, so a closed option table becomes a DbError that the public write
// methods catch and report.
TableCursor& rows(IdeaBase& base)
{
    TableCursor* c = base.optionRows();
    if (!c)
        throw DbError(DbErr::kObjectInvalid, QStringLiteral("La table des options n'est pas ouverte."));
    return *c;
}

} // namespace

bool BaseOptions::seek(const QString& section, const QString& name)
{
    TableCursor& c = rows(m_base);
    // The index columns are SYSConfig then SYSProfileVar, so the key pair is given in that order:
    // section, then name.
    c.setIndex(QStringLiteral("SYSProfileIndex"));
    c.seek({section, name});
    return !c.noMatch();
}

void BaseOptions::addRow(const QString& section, const QString& name, const QString& value)
{
    TableCursor& c = rows(m_base);
    // The row stays pending until update commits it; if a setValue throws, failed cancels it.
    c.addNew();
    c.setValue(kSection, section);
    c.setValue(kName, name);
    c.setValue(kValue, value);
    c.update();
}

void BaseOptions::setValue(const QString& value)
{
    TableCursor& c = rows(m_base);
    // Edits the current row, so a successful seek must come just before.
    c.edit();
    c.setValue(kValue, value);
    c.update();
}

bool BaseOptions::failed(const QString& description)
{
    if (TableCursor* c = m_base.optionRows(); c && c->editing())
        c->cancelUpdate(); // the pending row cannot be saved: it is dropped
    m_base.errors().reportError(QStringLiteral("Erreur lors de l'enregistrement d'une option dans la base d'idées.\r\n")
                                    + description,
                                true);
    return false;
}

QString BaseOptions::readOption(const QString& section, const QString& name)
{
    if (!seek(section, name))
        return {};
    return rows(m_base).value(kValue).toString();
}

bool BaseOptions::writeOption(const QString& section, const QString& name, const QString& value)
{
    // An empty value is refused, so writeOption cannot clear an option.
    if (m_base.readOnly() || section.isEmpty() || name.isEmpty() || value.isEmpty())
        return false;
    try {
        if (seek(section, name))
            setValue(value);
        else
            addRow(section, name, value);
        return true;
    } catch (const DbError& e) {
        return failed(e.description());
    }
}

bool BaseOptions::addOptionItem(const QString& section, const QString& name, const QString& item)
{
    if (m_base.readOnly() || section.isEmpty() || name.isEmpty() || item.isEmpty())
        return true;
    try {
        if (!seek(section, name)) {
            addRow(section, name, item);
            return true;
        }
        // The test below is a substring match ignoring case: item "AB" counts as present in
        // "XABY;Z", and nothing is appended then.
        const FieldValue old = rows(m_base).value(kValue);
        if (old.isNull())
            setValue(item);
        else if (!old.toString().toUpper().contains(item.toUpper()))
            setValue(old.toString() + QLatin1Char(';') + item);
        return true;
    } catch (const DbError& e) {
        return failed(e.description());
    }
}

bool BaseOptions::addKeyValue(const QString& section, const QString& name, const QString& value)
{
    if (m_base.readOnly())
        return false;
    // New key values are allowed when the base setting clefAuto gives a nonzero number through
    // JetFunctions::val.
    const bool allowNew = JetFunctions::val(m_base.settings().clefAuto) != 0;
    try {
        if (!seek(section, name)) {
            if (allowNew)
                addRow(section, name, value + QStringLiteral("; "));
            return true;
        }
        const FieldValue list = rows(m_base).value(kValue);
        if (list.isNull() || containsWord(list.toString().toUpper(), value.toUpper()))
            return true;
        if (allowNew) {
            setValue(list.toString() + value + QStringLiteral("; "));
        } else {
            // Only a warning: the method still returns true, and the list is left unchanged.
            m_base.errors().reportError(
                QStringLiteral("Vous avez entré une nouvelle clef, alors qu'une variable d'option l'interdit.\r\n"
                               "Si vous maintenez cette clef, elle sera bien affectée à l'idée mais n'apparaitra "
                               "pas dans les listes."),
                true);
        }
        return true;
    } catch (const DbError& e) {
        return failed(e.description());
    }
}

} // namespace velarin

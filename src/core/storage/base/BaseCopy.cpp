#include "core/storage/base/BaseCopy.h"

#include "core/storage/base/BaseSchema.h"
#include "core/storage/DbError.h"
#include "core/storage/sqlite/SqliteFiles.h"
#include "core/storage/TransactionGuard.h"
#include "core/storage/pg/PgEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace velarin {

namespace {

OpenOptions readingOptions(const QString& location)
{
    return {false, true, isServerAddress(location) ? location : QString()};
}

// The engine's own tables and the word index, which the program builds again
// from the ideas, are not copied.
bool derived(const QString& table)
{
    return table.startsWith(QLatin1String("msys"), Qt::CaseInsensitive)
           || table.startsWith(QLatin1String("systexte"), Qt::CaseInsensitive);
}

qint64 rowCount(Database& db, const QString& table)
{
    return db.openSnapshot(QStringLiteral("SELECT Count(*) FROM [%1]").arg(table))->value(0).toInt();
}

// A number as a server's single-precision column gives it back: the shortest
// text that names its nearest single, read again.
double readBackAsSingle(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

// Why a value would not reach the other engine as it is (the file keeps what
// its column's type would refuse); empty when it would.
QString inexact(const FieldDef& field, const FieldValue& value)
{
    if (value.isNull())
        return {};
    const auto outOf = [&](double low, double high) {
        const double v = value.toDouble();
        return v < low || v > high || v != std::trunc(v);
    };
    switch (field.type) {
    case FieldType::Integer:
        return outOf(-32768, 32767) ? QStringLiteral("n'est pas un entier de -32768 à 32767") : QString();
    case FieldType::Long:
        return outOf(-2147483648.0, 2147483647.0) ? QStringLiteral("n'est pas un entier long") : QString();
    case FieldType::Single:
        return readBackAsSingle(value.toDouble()) != value.toDouble() ? QStringLiteral("serait arrondie en simple précision")
                                                                      : QString();
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString().contains(QChar(0)) ? QStringLiteral("contient un caractère nul") : QString();
    default: return {};
    }
}

// The rows that the target would refuse, round or cut, one line each (at
// most kShownFaults): the copy writes nothing rather than change them silently.
constexpr int kShownFaults = 20;

void requireExactValues(Database& source, const TableDef& def)
{
    auto rows = source.openReader(QStringLiteral("SELECT * FROM [%1]").arg(def.name));
    QStringList faults;
    qint64 faulty = 0;
    for (qint64 row = 1; rows->next(); ++row) {
        for (int i = 0; i < rows->fieldCount(); ++i) {
            const int position = def.fieldIndex(rows->fieldName(i));
            const QString why = position < 0 ? QString() : inexact(def.fields[position], rows->value(i));
            if (why.isEmpty())
                continue;
            if (++faulty <= kShownFaults)
                faults << QStringLiteral("ligne %1, champ « %2 » : la valeur %3 %4")
                              .arg(row)
                              .arg(rows->fieldName(i), rows->value(i).toString().left(40).replace(QChar(0), QChar(0xfffd)),
                                   why);
        }
    }
    if (faulty > 0)
        throw DbError(DbErr::kTypeMismatch,
                      QStringLiteral("%1 valeur(s) de « %2 » ne peuvent être copiées exactement, rien n'est écrit :\n%3")
                          .arg(faulty)
                          .arg(def.name, faults.join(QLatin1Char('\n'))));
}

// Rows go in statements of many rows each, with their values as parameters.
constexpr int kParametersPerStatement = 20000;

qint64 copyRows(Database& source, Database& target, const TableDef& def)
{
    auto rows = source.openReader(QStringLiteral("SELECT * FROM [%1]").arg(def.name));
    const int fields = rows->fieldCount();
    QStringList names;
    for (int i = 0; i < fields; ++i)
        names << QStringLiteral("[%1]").arg(rows->fieldName(i));
    const QString head = QStringLiteral("INSERT INTO [%1] (%2) VALUES ").arg(def.name, names.join(QLatin1Char(',')));
    const QString row = QLatin1Char('(') + QStringList(fields, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    const int perStatement = std::max(1, kParametersPerStatement / std::max(1, fields));
    QList<FieldValue> values;
    int pending = 0;
    qint64 copied = 0;
    auto flush = [&] {
        if (pending > 0)
            copied += target.execute(head + QStringList(pending, row).join(QLatin1Char(',')), values);
        values.clear();
        pending = 0;
    };
    while (rows->next()) {
        for (int i = 0; i < fields; ++i)
            values << rows->value(i);
        if (++pending == perStatement)
            flush();
    }
    flush();
    return copied;
}

DbError countsDiffer(const QString& what, qint64 source, qint64 target)
{
    return DbError(DbErr::kGeneric, QStringLiteral("La copie de « %1 » compte %2 lignes au lieu de %3 : rien n'est écrit.")
                                        .arg(what)
                                        .arg(target)
                                        .arg(source));
}

// A server's database given back as it was: without the schema the copy
// began, dropped while the copy still holds the base alone, so that nothing
// another program wrote goes with it.
void dropServerSchema(Database& target)
{
    try {
        target.execute(QStringLiteral("DROP SCHEMA velarin CASCADE"));
    } catch (const DbError&) {
        // The server is unreachable: it holds nothing of the copy but its schema.
    }
}

} // namespace

CopyReport BaseCopy::copyInto(Database& source, Database& target)
{
    CopyReport report;
    for (const TableEntry& e : source.tableList()) {
        if (derived(e.name))
            continue;
        if (e.type == TableEntry::Query) {
            target.createQueryDef(e.name, source.queryDef(e.name).sql);
            ++report.queries;
            continue;
        }
        const TableDef def = source.tableDef(e.name);
        requireExactValues(source, def);
        target.createTable(def);
        const qint64 expected = rowCount(source, def.name);
        const qint64 copied = copyRows(source, target, def);
        if (copied != expected || rowCount(target, def.name) != expected)
            throw countsDiffer(def.name, expected, copied);
        report.tables << CopiedTable{def.name, copied};
    }
    return report;
}

CopyReport BaseCopy::copy(Engine& engine, const QString& from, const QString& to)
{
    const bool toServer = isServerAddress(to);
    if (!toServer && QFileInfo::exists(to))
        throw DbError(DbErr::kDatabaseExists, QStringLiteral("La base de données « %1 » existe déjà.").arg(to));
    auto source = engine.openDatabase(from, readingOptions(from));
    // A file is written under another name and takes its own at the end only.
    const QString written = toServer ? to : to + QStringLiteral(".copie");
    if (!toServer)
        removeDatabaseFiles(written);
    CopyReport report;
    auto target = engine.createDatabase(written, BaseSchema::kLocale); // refuses a place that holds a base
    try {
        TransactionGuard transaction(*target);
        report = copyInto(*source, *target);
        transaction.commit();
        target->close();
    } catch (const DbError&) {
        if (toServer)
            dropServerSchema(*target);
        target.reset();
        if (!toServer)
            removeDatabaseFiles(written);
        throw;
    }
    if (!toServer) {
        syncFile(written);
        if (!QFile::rename(written, to))
            throw DbError(DbErr::kGeneric, QStringLiteral("Impossible de nommer la copie « %1 ».").arg(to));
    }
    return report;
}

} // namespace velarin

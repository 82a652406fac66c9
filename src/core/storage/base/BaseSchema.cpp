/*
 * Describes the six tables of a standard idea base as TableDef values, and builds a new base from
 * them through an Engine. createStandardBase creates the file, then each table in standardTables
 * order, closes it, and for a local base writes the default document and ObjectFiles defaults
 * beside it. ensureProfileTable and ensureColorField bring older bases up to date, and keyFields
 * derives the key fields from the indexes of Idée. The methods treat errors differently:
 * createStandardBase reports them, ensureColorField swallows them, and ensureProfileTable rethrows
 * all but a missing table.
 */
#include "core/storage/base/BaseSchema.h"

#include "core/objects/ObjectFiles.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/DbError.h"
#include "core/storage/pg/PgEngine.h"
#include "core/textprod/DocumentComposer.h"

#include <QFileInfo>

namespace velarin {

namespace {

// A Text field of the given size; typed fields get size 0.
FieldDef text(const char* name, int size) { return {QString::fromUtf8(name), FieldType::Text, size}; }
FieldDef typed(const char* name, FieldType type) { return {QString::fromUtf8(name), type, 0}; }
IndexDef index(const char* name, QStringList fields, bool unique = false, bool primary = false)
{
    return {QString::fromUtf8(name), std::move(fields), unique, primary};
}
// An index named after its only field, so index("Clef1") indexes the field Clef1.
IndexDef index(const char* name, bool unique = false, bool primary = false)
{
    return index(name, {QString::fromUtf8(name)}, unique, primary);
}

TableDef analyse()
{
    return {QStringLiteral("Analyse"),
            {text("Clef", 24), text("Cluq", 12)},
            {index("SYSIndexClef", {QStringLiteral("Clef")}), index("SYSIndexCluq", {QStringLiteral("Cluq")})}};
}

// Cluq is the unique primary key through SYSCluqIdx; "à jour du" orders by DteMaj for
// IdeaBase::updateAtEnd; Clef1, Clef2, Domaine and Suite are the key fields that keyFields finds.
TableDef idee()
{
    return {QStringLiteral("Idée"),
            {text("Cluq", 12), typed("Titre", FieldType::Memo), typed("Texte", FieldType::Memo),
             typed("Analyse", FieldType::Memo), text("SYSClass", 40), text("SYSObjFile", 80),
             typed("DteMaj", FieldType::Date), typed("SYSStatus", FieldType::Integer),
             typed("DteCre", FieldType::Date), text("Rédacteur", 24), text("DocRef", 12), text("Doc2Ref", 12),
             text("SYSCode", 30), typed("Protection", FieldType::Integer), text("SYSProtFlags", 8),
             text("Clef1", 24), text("Clef2", 24), text("Domaine", 24), text("Suite", 24),
             typed("SYSColor", FieldType::Long)},
            {index("à jour du", {QStringLiteral("DteMaj")}), index("Clef1"), index("Clef2"), index("Domaine"),
             index("Suite"), index("SYSCluqIdx", {QStringLiteral("Cluq")}, true, true)}};
}

// DocRef is the unique primary key under index "Référence", which IdeaBase::seekReference uses.
TableDef reference()
{
    return {QStringLiteral("Référence"),
            {text("DocRef", 12), text("Titre", 128), text("Numéro", 6), text("Timbre", 30),
             typed("Date_émission", FieldType::Date), text("Auteur", 30), text("Attributaire", 30),
             text("Rangement", 20), text("Genre", 20), typed("DteRef", FieldType::Date),
             typed("Liens", FieldType::Integer), typed("Cluqs", FieldType::Memo), text("Editeur", 30)},
            {index("Attributaire"), index("Date_émission"), index("Editeur"), index("Genre"), index("Timbre"),
             index("Référence", {QStringLiteral("DocRef")}, true, true)}};
}

TableDef links()
{
    return {QStringLiteral("SYSLiens"),
            {text("SYSLien", 12), text("SYSCluqDépart", 12), text("SYSCluqDestination", 12), text("SYSType", 24),
             text("SYSLibellé", 24)},
            {index("SYSLien", true), index("SYSCluqDestination"), index("SYSType")}};
}

// The unique primary SYSProfileIndex on (SYSConfig, SYSProfileVar) is the index BaseOptions seeks
// with a section and a name.
TableDef profile()
{
    return {QStringLiteral("SYSProfile"),
            {text("SYSProfileVar", 24), text("SYSConfig", 24), typed("SYSProfileString", FieldType::Memo)},
            {index("SYSProfileIndex", {QStringLiteral("SYSConfig"), QStringLiteral("SYSProfileVar")}, true, true)}};
}

TableDef users()
{
    return {QStringLiteral("Utilisateur"),
            {text("Pseudo", 8), text("SYSInfos", 21), text("Nom", 24), text("Prénom", 24), text("Adresse", 80),
             text("Lieu dit", 40), text("Code postal", 24), text("Ville", 24), typed("Commentaire", FieldType::Memo),
             text("COM1", 40), text("COM2", 40), text("COM3", 40), typed("Date Accès", FieldType::Date),
             typed("SYSConnect", FieldType::YesNo), typed("SYSDurTot", FieldType::Single),
             typed("SYSValDue", FieldType::Single), text("Code entreprise", 24), text("SYSCluqConnect", 12),
             typed("SYSDateConnect", FieldType::Date)},
            {index("Code entreprise utilisateur", {QStringLiteral("Code entreprise")}),
             index("Code postal utilisateur", {QStringLiteral("Code postal")}),
             index("Nom utilisateur", {QStringLiteral("Nom")}),
             index("Pseudonyme utilisateur", {QStringLiteral("Pseudo")}, true, true)}};
}

} // namespace

const QString BaseSchema::kLocale = QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0");

// createStandardBase creates the tables in this order.
QList<TableDef> BaseSchema::standardTables() { return {analyse(), idee(), reference(), links(), profile(), users()}; }

// A new base's first send finds a default document with the styles of a send.
// Without it the person is asked for a document, as for a base of before.
void BaseSchema::writeDefaultDocument(const QString& basePath)
{
    // DEFAUT.DOC goes in the directory of the base file.
    const QString document = QFileInfo(basePath).absolutePath() + QStringLiteral("/DEFAUT.DOC");
    QString error;
    // An existing document is never overwritten, and the error text is not used.
    if (!QFileInfo::exists(document))
        DocumentComposer::writeEmptyDocument(document, error);
}

bool BaseSchema::createStandardBase(Engine& engine, const QString& path, ErrorReporter& errors, StatusIndicator& status,
                                    Beside beside)
{
    try {
        const BusyGuard busy(status, QStringLiteral("Construction d'une base d'idées standard"));
        std::unique_ptr<Database> db = engine.createDatabase(path, kLocale);
        for (const TableDef& t : standardTables())
            db->createTable(t);
        // The database is closed before any file is written beside it; BusyGuard ends on leaving
        // the block, even when an exception is thrown.
        db->close();
        // A base on a server leaves nothing beside the program.
        if (beside == Beside::Defaults && !isServerAddress(path)) {
            writeDefaultDocument(path);
            ObjectFiles::writeNewBaseDefaults(QFileInfo(path).absolutePath());
        }
    } catch (const DbError& e) {
        errors.reportError(QStringLiteral("Erreur lors de la création de la base d'idées ") + shownLocation(path)
                               + QStringLiteral(".\r\n") + e.description(),
                           true);
        return false;
    }
    return true;
}

std::unique_ptr<TableCursor> BaseSchema::ensureProfileTable(Database& db, StatusIndicator& status)
{
    try {
        return db.openTable(QStringLiteral("SYSProfile"));
    } catch (const DbError& e) {
        // Only a missing table leads to creation; any other error goes to the caller.
        if (e.number() != DbErr::kObjectNotFound)
            throw;
    }
    const BusyGuard busy(status, QStringLiteral("Construction d'une base d'idée standard"));
    // The same columns and unique index as profile(), without the primary flag.
    db.createTable({QStringLiteral("SysProfile"),
                    {text("SYSConfig", 24), text("SYSProfileVar", 24), typed("SYSProfileString", FieldType::Memo)},
                    {index("SYSProfileIndex", {QStringLiteral("SYSConfig"), QStringLiteral("SYSProfileVar")}, true)}});
    return db.openTable(QStringLiteral("SYSProfile"));
}

bool BaseSchema::ensureColorField(Database& db)
{
    try {
        // A field index of 0 or more means Idée already has SYSColor, so nothing is added.
        if (db.tableDef(QStringLiteral("Idée")).fieldIndex(QStringLiteral("SYSColor")) >= 0)
            return false;
        db.addField(QStringLiteral("Idée"), typed("SYSColor", FieldType::Long));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

QStringList BaseSchema::keyFields(Database& db)
{
    QStringList fields;
    // The first field of each index is kept, skipping primary indexes, names starting with "SYS"
    // in any case, and "à jour du"; on a base built from idee() this leaves Clef1, Clef2, Domaine
    // and Suite.
    for (const IndexDef& idx : db.tableDef(QStringLiteral("Idée")).indexes) {
        if (idx.primary || idx.fields.isEmpty() || idx.name.startsWith(QLatin1String("SYS"), Qt::CaseInsensitive)
            || idx.name == QStringLiteral("à jour du"))
            continue;
        fields << idx.fields.first();
    }
    return fields;
}

} // namespace velarin

#pragma once
// The exchange base: the idea base through which two bases exchange ideas, a
// file or a server's database.  Its place comes from section "ImportExport"
// of the base settings; it is opened as a base from elsewhere, and never when
// it is the open base itself.
#include <QString>

#include <memory>

namespace velarin {

class AppSettings;
class Database;
class Engine;
class ErrorReporter;

namespace ExchangeFile {

// The exchange base named by ImpExDrive and DbName: the name without a final
// ".MDB" (any letter case; "ODBC" stands for no name), followed by ".MDB", in
// that directory, found whatever its letter case there.
QString pathFromSettings(const AppSettings& settings);
// The exchange base the settings name: the server's database that "Connect"
// names when it is not empty, otherwise the file of pathFromSettings.
QString locationFromSettings(const AppSettings& settings);

// Whether two paths name one file (same canonical path, or same device and
// inode); false when either does not exist.
bool sameFile(const QString& a, const QString& b);
// Whether two locations name one base: one file, or one database of one server.
bool sameBase(const QString& a, const QString& b);

// "&Fichier d'échanges...": writes ImpExDrive and DbName for the chosen file.
// A file in the directory of the open base is refused with a message.
bool designate(const AppSettings& settings, const QString& chosenPath, const QString& baseDirectory,
               ErrorReporter& errors);

// Opens the exchange base at a file path or a server's location (read-only
// for an import) and checks that it is an idea base: a table "Idée" with the
// field Cluq.  Errors are thrown (DbError) with a French description (a
// damaged file or one that is no database at all as the engine tells it; 3024
// for a server's database without an idea base); a table "Idée" without its
// index of identifiers SYSCluqIdx is refused with kNoIdIndex.
std::unique_ptr<Database> open(Engine& engine, const QString& location, bool readOnly);

inline const QString kChooseCaption = QStringLiteral("Désigner le fichier avec lequel effectuer les échanges");
inline const QString kChooseFilter = QStringLiteral("Base d'idées (*.MDB *.mdb)");
inline const QString kSelfMessage = QStringLiteral("Une base d'idées ne peut être importée à partir d'elle même.");
inline const QString kNotAnIdeaBase = QStringLiteral("Ce fichier n'est pas une base d'idées.");
inline const QString kNoIdIndex = QStringLiteral(
    "La table Idée de cette base n'a pas l'index SYSCluqIdx sur le champ Cluq : ses idées ne peuvent être "
    "retrouvées par leur identificateur.");

} // namespace ExchangeFile

} // namespace velarin

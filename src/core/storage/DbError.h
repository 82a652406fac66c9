#pragma once
// An error of the idea base engine: the engine's error number, on which the
// program's behaviour depends, and a French description for the person.
#include <QString>

#include <stdexcept>

namespace velarin {

namespace DbErr {
constexpr int kGeneric = 3000;          // unclassified engine failure
constexpr int kObjectNotFound = 3011;   // table, query or index not found
constexpr int kObjectExists = 3012;     // table, query or index already exists
constexpr int kNoCurrentRow = 3021;     // no current row
constexpr int kDuplicateKey = 3022;     // the update would duplicate a unique index
constexpr int kFileNotFound = 3024;     // the base file does not exist
constexpr int kReadOnly = 3027;         // the base or the object is read-only
constexpr int kFileInUse = 3045;        // the file is opened exclusively by another program
constexpr int kDamagedBase = 3049;      // damaged file, or not an idea base
constexpr int kSqlSyntax = 3075;        // syntax error in a statement
constexpr int kTooLong = 3163;          // text longer than its field
constexpr int kRowLocked = 3260;        // the row is being edited in another program
constexpr int kFieldNotFound = 3265;    // field not found in the collection
constexpr int kPassedOver = 3279;       // passed over while opening a base
constexpr int kEmptyString = 3315;      // a field refuses the empty string
constexpr int kNoTransaction = 3034;    // commit or rollback without a begin
constexpr int kObjectInvalid = 3420;    // the base was closed
constexpr int kNotInEdit = 3020;        // update without a previous add or edit
constexpr int kTooFewParameters = 3061; // a name of the statement is neither a field nor a parameter
constexpr int kTableNotFoundInSql = 3078; // the statement names a table that does not exist
constexpr int kConnectFailed = 3151;    // the connection string names no reachable server
constexpr int kDatabaseExists = 3204;   // creating a base over an existing file
constexpr int kNotASelection = 3065;    // a selection was asked of a statement that writes
constexpr int kInterrupted = 3059;      // the statement was cancelled while it ran
constexpr int kTypeMismatch = 3464;     // a value does not fit the declared type
} // namespace DbErr

class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description);

    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace velarin

#pragma once
// The open idea base: the database connection and the table cursors that the
// rest of the program keeps open, from the opening of a base to its closing.
#include "core/shell/Clock.h"
#include "core/storage/Engine.h"
#include "core/storage/base/IdeaBaseSettings.h"

#include <QStringList>
#include <memory>

namespace velarin {

class ErrorReporter;
class StatusIndicator;

class IdeaBase {
public:
    IdeaBase(Engine& engine, ErrorReporter& errors, StatusIndicator& status);
    ~IdeaBase();

    // Where and how the next opening happens.
    void setBaseDirectory(const QString& directory) { m_baseDirectory = directory; }
    const QString& baseDirectory() const { return m_baseDirectory; }
    void setSettings(const IdeaBaseSettings& settings);
    const IdeaBaseSettings& settings() const { return m_settings; }
    void setMode(OpenMode mode) { m_mode = mode; }
    OpenMode mode() const { return m_mode; }
    // Whether opening offers to create a missing base (on by default; off for
    // commands run from scripts, which only create a base when told to).
    void setCreationOffered(bool offered) { m_creationOffered = offered; }

    // Connects to the base file (offering to create a missing base and to
    // repair a damaged one) and opens the cursors.  Reports its own errors.
    bool openIdeaBase();
    void closeIdeaBase();
    bool isOpen() const { return m_db != nullptr; }
    // Whether this program changed the open base since its opening (what the
    // opening itself writes aside).  A base on a server, which other programs
    // write all day long, counts as changed.
    bool changedSinceOpening();

    // The base file: baseName itself with a connection string, otherwise
    // baseName.MDB in the base directory, found whatever its letter case.
    QString ideaBaseFileName() const;
    // The temporary file of a compaction: baseName followed by "P.MDB".
    QString compactFileName() const;
    // Whether the base lives on a server (its settings name a connection string).
    bool onServer() const { return !m_connectString.isEmpty(); }
    // Where the engine finds the base: the base file, or the server's location.
    QString location() const;
    const QString& baseName() const { return m_baseName; }

    long countIdeas();
    void refreshIdeaCount() { m_ideaCount = countIdeas(); }
    long ideaCount() const { return m_ideaCount; }
    DayCount oldestUpdate();
    DayCount newestUpdate();
    bool seekReference(TableCursor& rows, const QString& docRef);
    // Closes the reference cursor and opens it on another table, which from
    // then on is the reference table of this opening.  Errors are thrown.
    void reopenReferenceTable(const QString& table);
    // Names of the tables (kind 1) or queries (kind 5) that people may see.
    void listUserTables(QStringList& list, int kind) const;
    // Adds SYSColor to Idée when missing (the idea cursors are opened again).
    bool ensureColorField();
    // Repairs the base (closed): the file, or the server's tables; errors are thrown.
    void repairFile(const QString& busyText);

    Database* database() { return m_db.get(); }
    TableCursor* currentIdeaRows() { return m_currentIdeaRows.get(); }
    TableCursor* lookupRows() { return m_lookupRows.get(); }
    TableCursor* referenceRows() { return m_referenceRows.get(); }
    TableCursor* optionRows() { return m_optionRows.get(); }
    // The cursor of the key table, opened when first asked for.
    TableCursor* keyTableRows();
    const QList<TableEntry>& tableList() const { return m_tableList; }
    int accessLevel() const { return m_accessLevel; }
    bool readOnly() const { return m_mode.readOnly; }

    Engine& engine() { return m_engine; }
    ErrorReporter& errors() { return m_errors; }
    StatusIndicator& status() { return m_status; }

private:
    bool connect();
    void applySettings();
    bool offerRepair(const QString& fileName);
    void openCursors();
    void warnNetworkSharing();
    DayCount updateAtEnd(bool newest, const QString& errorText);

    Engine& m_engine;
    ErrorReporter& m_errors;
    StatusIndicator& m_status;
    QString m_baseDirectory;
    IdeaBaseSettings m_settings;
    OpenMode m_mode;
    bool m_creationOffered = true;
    QString m_baseName;
    QString m_connectString;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<TableCursor> m_currentIdeaRows;
    std::unique_ptr<TableCursor> m_lookupRows;
    std::unique_ptr<TableCursor> m_referenceRows;
    std::unique_ptr<TableCursor> m_optionRows;
    std::unique_ptr<TableCursor> m_keyTableRows;
    QList<TableEntry> m_tableList;
    long m_ideaCount = 0;
    int m_accessLevel = 0;
    bool m_networkWarned = false;
    qint64 m_rowsWrittenAtOpening = 0;
};

} // namespace velarin

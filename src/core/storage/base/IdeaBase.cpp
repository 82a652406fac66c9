/*
 * Owns the connection to one idea base and the cursors opened on it. openIdeaBase closes anything
 * open, applies the settings again and connects, offering to create a missing base or repair a
 * damaged one. It then opens the idea, lookup, reference and option cursors and notes the write
 * counter for changedSinceOpening. closeIdeaBase resets every cursor before closing the database,
 * and the destructor calls it. Most failures are reported through the ErrorReporter and turned
 * into false, 0 or a null cursor, but reopenReferenceTable throws DbError to its caller.
 */
#include "core/storage/base/IdeaBase.h"

#include "core/storage/sqlite/SqliteBackup.h"

#include "core/shell/FileUtils.h"

#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/base/BaseSchema.h"
#include "core/storage/DbError.h"
#include "core/storage/PlainTextIndex.h"
#include "core/storage/pg/PgEngine.h"

#include <QDir>
#include <QFileInfo>

namespace velarin {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kQuestion = int{Msg::YesNo} | Msg::Question; // 36

// The entry of dir named name whatever its letter case; name itself when none.
bool hiddenFromPeople(const QString& name)
{
    // Only "msys" is compared regardless of case, and the other prefixes must match exactly:
    // "SYSLiens" and "MSysObjects" are hidden, while "sysfoo" is listed.
    static const QStringList kPrefixes{QStringLiteral("SYS"), QStringLiteral("FTL"), QStringLiteral("SEL"),
                                       QStringLiteral("ACT"), QStringLiteral("IMP"), QStringLiteral("EXP")};
    if (name.startsWith(QLatin1String("msys"), Qt::CaseInsensitive))
        return true;
    for (const QString& p : kPrefixes)
        if (name.startsWith(p))
            return true;
    return false;
}

// Asks whether to build a standard base where none is, and builds it.
void offerCreation(Engine& engine, ErrorReporter& errors, StatusIndicator& status, const QString& location)
{
    const int answer = errors.showMessage(QStringLiteral("La base de données ") + shownLocation(location)
                                              + QStringLiteral(" n'existe pas.") + kCrLf
                                              + QStringLiteral("Voulez-vous en créer une nouvelle?"),
                                          kQuestion);
    // Nothing is built unless the person answers yes; the build result is not checked here,
    // because connect goes on to try the open anyway.
    if (answer == Msg::AnswerYes)
        BaseSchema::createStandardBase(engine, location, errors, status);
}

} // namespace

IdeaBase::IdeaBase(Engine& engine, ErrorReporter& errors, StatusIndicator& status)
    : m_engine(engine), m_errors(errors), m_status(status)
{
    applySettings();
}

void IdeaBase::setSettings(const IdeaBaseSettings& settings)
{
    m_settings = settings;
    applySettings();
}

void IdeaBase::applySettings()
{
    m_baseName = m_settings.dbName;
    // A dbName of "ODBC" leaves the base name empty.
    if (m_baseName == QLatin1String("ODBC"))
        m_baseName.clear();
    m_connectString = m_settings.connect;
}

IdeaBase::~IdeaBase() { closeIdeaBase(); }

QString IdeaBase::ideaBaseFileName() const
{
    // With a connection string, the base name is used as it stands. Otherwise base name + ".MDB"
    // is looked up in the base directory whatever its letter case.
    if (!m_connectString.isEmpty())
        return m_baseName;
    const QString file = m_baseName + QStringLiteral(".MDB");
    return pathIgnoringCase(m_baseDirectory, file);
}

QString IdeaBase::location() const
{
    return onServer() ? serverLocation(m_connectString) : ideaBaseFileName();
}

QString IdeaBase::compactFileName() const
{
    // For a base named IDEES this gives IDEESP.MDB in the base directory.
    return QDir(m_baseDirectory).filePath(m_baseName + QStringLiteral("P.MDB"));
}

bool IdeaBase::openIdeaBase()
{
    // Closing first means a second open never leaves cursors on the previous database.
    closeIdeaBase();
    const BusyGuard busy(m_status, QStringLiteral("Connexion à la base d'idées"));
    applySettings();
    if (!connect())
        return false;
    m_accessLevel = 9;
    openCursors();
    // Kept so that changedSinceOpening can compare later counts against it.
    m_rowsWrittenAtOpening = SqliteBackup::rowsWritten(*m_db);
    return true;
}

bool IdeaBase::changedSinceOpening()
{
    if (!m_db)
        return false;
    const qint64 written = SqliteBackup::rowsWritten(*m_db);
    // A negative count means the counter could not be read, and it is taken as a change.
    return written < 0 || written != m_rowsWrittenAtOpening;
}

bool IdeaBase::connect()
{
    const QString name = ideaBaseFileName();
    // The offer is made up front only for a local file that does not exist and only when
    // m_creationOffered is set.
    if (m_creationOffered && m_connectString.isEmpty() && !QFileInfo::exists(name))
        offerCreation(m_engine, m_errors, m_status, name);
    bool repaired = false;
    bool offered = false;
    // The open is retried at most once after a server creation offer and once after a repair; the
    // flags make a second failure of the same kind fall through to the report.
    for (;;) {
        try {
            m_db = m_engine.openDatabase(ideaBaseFileName(), {m_mode.exclusive, m_mode.readOnly, m_connectString});
            // The warning applies only to shared, writable opens on a network file system, and
            // m_networkWarned limits it to once per IdeaBase.
            if (m_db->onNetworkFileSystem() && !m_mode.exclusive && !m_mode.readOnly)
                warnNetworkSharing();
            return true;
        } catch (const DbError& e) {
            // A server's database without an idea base: the same offer as for a missing file.
            if (e.number() == DbErr::kFileNotFound && !m_connectString.isEmpty() && m_creationOffered
                && !offered) {
                offered = true;
                offerCreation(m_engine, m_errors, m_status, location());
                continue;
            }
            // A damaged base is repaired and opened again; a refusal or a failed repair returns
            // false.
            if (e.number() == DbErr::kDamagedBase && !repaired) {
                if (!offerRepair(name))
                    return false;
                repaired = true;
                continue;
            }
            m_errors.reportError(QStringLiteral("Base d'idées (connexion): ") + kCrLf + e.description(), true);
            return false;
        }
    }
}

bool IdeaBase::offerRepair(const QString& fileName)
{
    const int answer = m_errors.showMessage(
        QStringLiteral("Base d'idées (connexion): ") + kCrLf
            + QStringLiteral("La base de données est corrompue ou n'est pas au format Access.") + kCrLf
            + QStringLiteral("Voulez-vous tenter une réparation?"),
        kQuestion);
    if (answer != Msg::AnswerYes)
        return false;
    try {
        repairFile(QStringLiteral("Réparation de la base de données"));
    } catch (const DbError& e) {
        m_errors.reportError(QStringLiteral("Base d'idées (connexion): ") + kCrLf + e.description(), true);
        return false;
    }
    Q_UNUSED(fileName)
    return true;
}

void IdeaBase::repairFile(const QString& busyText)
{
    const BusyGuard busy(m_status, busyText);
    m_engine.repairDatabase(location());
}

void IdeaBase::warnNetworkSharing()
{
    if (m_networkWarned)
        return;
    m_networkWarned = true;
    m_errors.showMessage(
        QStringLiteral("La base d'idées se trouve sur un disque réseau.") + kCrLf
            + QStringLiteral("Le partage d'un même fichier de base entre plusieurs ordinateurs est fragile : "
                             "une coupure du réseau pendant un enregistrement peut endommager la base. "
                             "Gardez des copies de sauvegarde."),
        int{Msg::Ok} | Msg::Exclamation);
}

void IdeaBase::openCursors()
{
    // Each cursor is opened on its own, so one failure is reported and the others still open,
    // leaving that cursor null.
    auto attempt = [this](auto open) {
        try {
            open();
        } catch (const DbError& e) {
            m_errors.reportError(QStringLiteral("Base d'idées (ouverture): ") + kCrLf + e.description(), true);
        }
    };
    attempt([&] { m_currentIdeaRows = m_db->openTable(QStringLiteral("Idée")); });
    // There are two cursors on Idée: updateAtEnd moves m_lookupRows and leaves m_currentIdeaRows
    // where it is.
    attempt([&] { m_lookupRows = m_db->openTable(QStringLiteral("Idée")); });
    attempt([&] { m_referenceRows = m_db->openTable(m_settings.referenceTable); });
    attempt([&] { m_optionRows = BaseSchema::ensureProfileTable(*m_db, m_status); });
    // The plain text index is attached only for writable opens of a base that has Idée.
    if (!m_mode.readOnly && m_db->hasTable(QStringLiteral("Idée")))
        attempt([&] { m_db->plainTextIndex()->attach(m_status); });
    attempt([&] { m_tableList = m_db->tableList(); });
}

void IdeaBase::reopenReferenceTable(const QString& table)
{
    // The old cursor is dropped before the null check, so a closed base keeps no stale reference
    // cursor; the setting changes only when a database is open.
    m_referenceRows.reset();
    if (!m_db)
        throw DbError(DbErr::kGeneric, QStringLiteral("La base d'idées n'est pas ouverte."));
    m_settings.referenceTable = table;
    m_referenceRows = m_db->openTable(table);
}

void IdeaBase::closeIdeaBase()
{
    // Cursors close without failing: a row left in edit mode is dropped with its lock.
    m_currentIdeaRows.reset();
    m_lookupRows.reset();
    m_referenceRows.reset();
    m_keyTableRows.reset();
    m_optionRows.reset();
    m_tableList.clear();
    if (m_db) {
        try {
            m_db->close();
        } catch (const DbError&) {
            // Errors while closing the database are passed over.
        }
        m_db.reset();
    }
}

TableCursor* IdeaBase::keyTableRows()
{
    // Opened on the first call and kept until closeIdeaBase; null while no database is open.
    if (!m_keyTableRows && m_db)
        m_keyTableRows = m_db->openTable(QStringLiteral("Analyse"));
    return m_keyTableRows.get();
}

long IdeaBase::countIdeas()
{
    if (!m_db)
        return 0;
    try {
        // Counts the rows whose Cluq does not match 'P*'; any error, or a closed base, gives 0.
        auto s = m_db->openSnapshot(QStringLiteral("SELECT Count(*) FROM idée WHERE Cluq Not Like 'P*' "));
        return static_cast<long>(s->value(0).toInt());
    } catch (const DbError&) {
        return 0;
    }
}

DayCount IdeaBase::updateAtEnd(bool newest, const QString& errorText)
{
    try {
        if (!m_lookupRows)
            throw DbError(DbErr::kObjectInvalid, QStringLiteral("La table des idées n'est pas ouverte."));
        // This index orders by DteMaj, so the last row holds the newest update and the first row
        // the oldest.
        m_lookupRows->setIndex(QStringLiteral("à jour du"));
        if (newest)
            m_lookupRows->moveLast();
        else
            m_lookupRows->moveFirst();
        // An empty table and a null date both give the clock's current time; a DbError gives 0
        // after it is reported.
        if (m_lookupRows->eof())
            return m_errors.clock().now();
        const FieldValue v = m_lookupRows->value(QStringLiteral("DteMaj"));
        return v.isNull() ? m_errors.clock().now() : v.toDouble();
    } catch (const DbError& e) {
        m_errors.reportError(errorText + kCrLf + e.description());
        return 0;
    }
}

DayCount IdeaBase::oldestUpdate()
{
    return updateAtEnd(false, QStringLiteral("Erreur lors de la recherche de la plus ancienne Idée."));
}

DayCount IdeaBase::newestUpdate()
{
    return updateAtEnd(true, QStringLiteral("Erreur lors de la recherche de l'idée la plus récente."));
}

bool IdeaBase::seekReference(TableCursor& rows, const QString& docRef)
{
    try {
        rows.setIndex(QStringLiteral("Référence"));
        rows.seek({docRef});
        return !rows.noMatch();
    } catch (const DbError& e) {
        m_errors.reportError(QStringLiteral("Impossible de sélectionner la référence ou le document.") + kCrLf
                             + e.description());
        return false;
    }
}

void IdeaBase::listUserTables(QStringList& list, int kind) const
{
    list.clear();
    // Any kind other than Query lists tables.
    const int wanted = kind == TableEntry::Query ? TableEntry::Query : TableEntry::Table;
    for (const TableEntry& e : m_tableList) {
        if (e.type != wanted || e.name.trimmed().isEmpty() || hiddenFromPeople(e.name))
            continue;
        list << e.name;
    }
}

bool IdeaBase::ensureColorField()
{
    if (!m_db || !BaseSchema::ensureColorField(*m_db))
        return false;
    // The cursors learn the new field by being opened again on their rows.
    for (std::unique_ptr<TableCursor>* rows : {&m_currentIdeaRows, &m_lookupRows}) {
        try {
            // Each idea cursor is opened again to see the new field, keeping its index and, when
            // it was on a row, its bookmark.
            const QString index = *rows ? (*rows)->index() : QString();
            const Bookmark where = *rows && (*rows)->hasRow() ? (*rows)->bookmark() : Bookmark();
            *rows = m_db->openTable(QStringLiteral("Idée"));
            (*rows)->setIndex(index);
            if (!where.isEmpty())
                (*rows)->setBookmark(where);
        } catch (const DbError&) {
            // Every error but the missing field is passed over here.
        }
    }
    // Returns true once the field is added, even if reopening a cursor failed.
    return true;
}

} // namespace velarin

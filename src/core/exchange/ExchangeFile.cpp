/*
 * Locates, compares and opens the exchange base. Its location comes from the settings: a server
 * location when Connect is set, otherwise a file path built from ImpExDrive and DbName, the two
 * keys that designate writes back for a chosen file. sameBase and sameFile let callers tell
 * whether a location is the open base itself. open checks that the Idée table has the Cluq field
 * and the SYSCluqIdx index before handing the database out.
 */
#include "core/exchange/ExchangeFile.h"

#include "core/shell/AppSettings.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/FileUtils.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/Engine.h"
#include "core/storage/pg/PgBaseIdentity.h"
#include "core/storage/pg/PgEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace velarin {

namespace {

const QString kExtension = QStringLiteral(".MDB");

QString withoutExtension(const QString& name)
{
    // A stored name of "ODBC", in any letter case, yields an empty name, so the path ends in just
    // ".MDB".
    if (name.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0)
        return {};
    // Only a final extension is removed: "Notes.mdb" becomes "Notes", while "Notes.MDB.bak" stays
    // as it is.
    return name.endsWith(kExtension, Qt::CaseInsensitive) ? name.chopped(kExtension.size()) : name;
}

// Ideas are sought by identifier through this index.
bool hasIdIndex(const TableDef& ideas)
{
    // The index must be SYSCluqIdx on the single field Cluq; both names are compared without
    // regard to case.
    for (const IndexDef& index : ideas.indexes)
        if (index.name.compare(QLatin1String("SYSCluqIdx"), Qt::CaseInsensitive) == 0
            && index.fields.size() == 1 && index.fields[0].compare(QLatin1String("Cluq"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool sameInode(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    // stat must succeed on both paths; equal device and inode numbers show one file reached
    // through two hard links.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

namespace ExchangeFile {

QString pathFromSettings(const AppSettings& settings)
{
    QString directory = settings.text(BaseKeys::ImportExport::ImpExDrive);
    // Trailing slashes are dropped but a lone "/" is kept, so "/data//" becomes "/data".
    while (directory.size() > 1 && directory.endsWith(QLatin1Char('/')))
        directory.chop(1);
    const QString name = withoutExtension(settings.text(BaseKeys::ImportExport::DbName).trimmed()) + kExtension;
    return pathIgnoringCase(directory, name);
}

QString locationFromSettings(const AppSettings& settings)
{
    const QString connect = settings.text(BaseKeys::ImportExport::Connect).trimmed();
    return connect.isEmpty() ? pathFromSettings(settings) : serverLocation(connect);
}

bool sameBase(const QString& a, const QString& b)
{
    if (isServerAddress(a) || isServerAddress(b))
        return isServerAddress(a) && isServerAddress(b) && sameServerBase(a, b);
    return sameFile(a, b);
}

bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    // A path that does not exist has no canonical path, so a base not yet created never matches.
    if (ca.isEmpty() || QFileInfo(b).canonicalFilePath().isEmpty())
        return false;
    return ca == QFileInfo(b).canonicalFilePath() || sameInode(a, b);
}

bool designate(const AppSettings& settings, const QString& chosenPath, const QString& baseDirectory,
               ErrorReporter& errors)
{
    QString directory;
    QString file;
    splitPath(QDir::fromNativeSeparators(chosenPath), directory, file);
    if (file.isEmpty())
        return false;
    // Both directories are cleaned and compared without regard to case, so a file in
    // "/Data/Bases/" is refused when the open base is in "/data/bases".
    if (QDir::cleanPath(directory).compare(QDir::cleanPath(baseDirectory), Qt::CaseInsensitive) == 0) {
        errors.reportError(kSelfMessage, true);
        return false;
    }
    const bool written = settings.setText(BaseKeys::ImportExport::ImpExDrive, directory + QLatin1Char('/'))
        && settings.setText(BaseKeys::ImportExport::DbName, file.section(QLatin1Char('.'), 0, 0));
    if (!written)
        errors.reportError(errorText(QStringLiteral("Erreur au cours de la désignation du fichier."),
                                     QStringLiteral("Le fichier des réglages de la base n'a pu être écrit.")),
                           true);
    return written;
}

std::unique_ptr<Database> open(Engine& engine, const QString& location, bool readOnly)
{
    OpenOptions options;
    options.readOnly = readOnly;
    if (isServerAddress(location))
        options.connect = location;
    // The base is always opened as one from elsewhere; a connect string is set only for a server
    // location.
    options.foreign = true;
    std::unique_ptr<Database> db = engine.openDatabase(location, options);
    TableDef ideas;
    try {
        ideas = db->tableDef(QStringLiteral("Idée"));
    } catch (const DbError& e) {
        // A missing Idée table is not thrown here: the empty TableDef lacks Cluq, so the base is
        // refused below as not an idea base.
        if (e.number() != DbErr::kObjectNotFound)
            throw;
    }
    if (ideas.fieldIndex(QStringLiteral("Cluq")) < 0)
        throw DbError(DbErr::kDamagedBase, kNotAnIdeaBase);
    if (!hasIdIndex(ideas))
        throw DbError(DbErr::kDamagedBase, kNoIdIndex);
    return db;
}

} // namespace ExchangeFile

} // namespace velarin

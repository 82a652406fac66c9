/*
 * Reads and writes the named parts of a zip archive through libzip, turning its error codes into
 * French texts. read opens the archive read-only and pulls each part through readPart, which
 * checks the sizes the archive claims before reading in fixed pieces. write queues one buffer
 * source per part, sets each entry's compression, and lets zip_close commit everything at once; on
 * any failure the pending changes are discarded. Error texts come from an open code, an archive or
 * an open part, all through zipErrorText.
 */
#include "core/textprod/ZipPackage.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <zip.h>

namespace velarin {

namespace {

// Bytes read by one zip_fread, and also the slack allowed above the shrink bound for small parts.
constexpr zip_uint64_t kPiece = 64 * 1024;
// Deflate shrinks a part at most about a thousand times.
constexpr zip_uint64_t kMostShrink = 1100;

QString systemErrorText(int code)
{
    switch (code) {
    case EACCES:
    case EPERM: return QStringLiteral("accès refusé");
    case ENOENT: return QStringLiteral("fichier introuvable");
    case ENOSPC: return QStringLiteral("disque plein");
    case EROFS: return QStringLiteral("support en lecture seule");
    case EISDIR: return QStringLiteral("c'est un dossier");
    default: return QStringLiteral("erreur du système n° %1").arg(code);
    }
}

// libzip's errors in French; its own texts are English.
QString zipErrorText(zip_error_t* error)
{
    const int code = zip_error_code_zip(error);
    switch (code) {
    case ZIP_ER_NOZIP: return QStringLiteral("ce n'est pas une archive zip");
    case ZIP_ER_INCONS:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_ZLIB:
    case ZIP_ER_CRC:
    case ZIP_ER_EOF: return QStringLiteral("l'archive est endommagée");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("l'archive est compressée d'une manière inconnue");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("l'archive est chiffrée");
    case ZIP_ER_MEMORY: return QStringLiteral("mémoire insuffisante");
    case ZIP_ER_NOENT: return QStringLiteral("fichier introuvable");
    case ZIP_ER_EXISTS: return QStringLiteral("le fichier existe déjà");
    case ZIP_ER_RDONLY: return QStringLiteral("l'archive est en lecture seule");
    default: break;
    }
    const QString what = code == ZIP_ER_RENAME ? QStringLiteral("le nouveau document n'a pu remplacer l'ancien")
                         : code == ZIP_ER_TMPOPEN ? QStringLiteral("le fichier temporaire n'a pu être créé")
                         : code == ZIP_ER_WRITE || code == ZIP_ER_CLOSE ? QStringLiteral("l'écriture a échoué")
                         : code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_SEEK ? QStringLiteral("la lecture a échoué")
                                                                                              : QStringLiteral("erreur d'archive n° %1").arg(code);
    // When libzip's error carries a system errno, its French text follows, e.g. "l'écriture a
    // échoué (disque plein)".
    return zip_error_system_type(error) == ZIP_ET_SYS ? what + QStringLiteral(" (") + systemErrorText(zip_error_code_system(error)) + u')'
                                                      : what;
}

QString codeErrorText(int code)
{
    // A bare open code has no archive to hold it, so a temporary zip_error_t is built and freed
    // around the translation.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = zipErrorText(&error);
    zip_error_fini(&error);
    return text;
}

QString archiveError(zip_t* archive) { return zipErrorText(zip_get_error(archive)); }

// The part, read in pieces up to the size it claims; a size beyond the limit,
// or beyond what the archive's bytes can hold, is refused before anything is
// read.  Missing parts are none without error.
std::optional<QByteArray> readPart(zip_t* archive, const QString& name, zip_uint64_t archiveSize, QString& error)
{
    const QByteArray utf8 = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A failed zip_stat counts as an absent part: nullopt with error left empty.
    if (zip_stat(archive, utf8.constData(), 0, &stat) != 0)
        return std::nullopt;
    const bool sized = (stat.valid & ZIP_STAT_SIZE) && (stat.valid & ZIP_STAT_COMP_SIZE);
    // E.g. a part compressed to 100 bytes may claim at most 100 × 1100 + 65536 = 175536 bytes; a
    // larger claim, one above kPartLimit, or a compressed size beyond the file is refused.
    if (!sized || stat.size > ZipPackage::kPartLimit || stat.comp_size > archiveSize
        || stat.size > stat.comp_size * kMostShrink + kPiece) {
        error = QStringLiteral("la partie %1 de l'archive annonce une taille impossible").arg(name);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(archive, utf8.constData(), 0);
    if (!file) {
        error = QStringLiteral("la partie %1 est illisible : %2").arg(name, archiveError(archive));
        return std::nullopt;
    }
    QByteArray data;
    // At most 16 pieces (1 MiB) are reserved up front, whatever the claim; the buffer grows as
    // data arrives.
    data.reserve(qsizetype(qMin(stat.size, zip_uint64_t(16) * kPiece)));
    char piece[kPiece];
    zip_int64_t got = 0;
    // Reading stops at end of file, on an error, or before a piece that would pass the claimed
    // size, so data never exceeds it.
    while ((got = zip_fread(file, piece, kPiece)) > 0 && zip_uint64_t(data.size()) + zip_uint64_t(got) <= stat.size)
        data.append(piece, qsizetype(got));
    // got is 0 only at a clean end: a positive got means the part held more than claimed, and a
    // short data means less; both count as a wrong size.
    if (got != 0 || zip_uint64_t(data.size()) != stat.size) {
        error = QStringLiteral("la partie %1 est illisible : %2").arg(name, got < 0 ? zipErrorText(zip_file_get_error(file))
                                                                                     : QStringLiteral("sa taille est fausse"));
        zip_fclose(file);
        return std::nullopt;
    }
    zip_fclose(file);
    return data;
}

} // namespace

std::optional<QList<ZipPart>> ZipPackage::read(const QString& path, const QStringList& names, QString& error)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        error = QStringLiteral("le fichier n'est pas une archive lisible (") + codeErrorText(code) + u')';
        return std::nullopt;
    }
    // The file's size on disk bounds each part's compressed size in readPart.
    const zip_uint64_t archiveSize = zip_uint64_t(QFileInfo(path).size());
    QList<ZipPart> parts;
    QString failure;
    // A missing part leaves failure empty and is skipped; the first real failure ends the loop.
    for (const QString& name : names) {
        if (auto data = readPart(archive, name, archiveSize, failure))
            parts.append(ZipPart{name, *data});
        else if (!failure.isEmpty())
            break;
    }
    // Opened read-only, the archive is closed with zip_discard, so nothing is written.
    zip_discard(archive);
    if (failure.isEmpty())
        return parts;
    error = failure;
    return std::nullopt;
}

bool ZipPackage::write(const QString& path, const QList<ZipPart>& parts, bool create, QString& error)
{
    int code = 0;
    // With ZIP_EXCL, creating fails when the file exists; without create, the file must already be
    // an archive.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), create ? ZIP_CREATE | ZIP_EXCL : 0, &code);
    if (!archive) {
        error = codeErrorText(code);
        return false;
    }
    for (const ZipPart& part : parts) {
        // The buffers stay alive in parts until the archive is closed.
        zip_source_t* source = zip_source_buffer(archive, part.data.constData(), zip_uint64_t(part.data.size()), 0);
        // ZIP_FL_OVERWRITE replaces a part of the same name rather than failing; names are flagged
        // as UTF-8.
        const zip_int64_t index =
            source ? zip_file_add(archive, part.name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0) {
            // A source that zip_file_add did not take is still the caller's to free.
            if (source)
                zip_source_free(source);
            error = archiveError(archive);
            zip_discard(archive);
            return false;
        }
        // Set per entry after adding, through the index that zip_file_add returned.
        zip_set_file_compression(archive, zip_uint64_t(index), part.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // Every change is written only here; on failure the archive stays open, so it is discarded to
    // drop the changes and free it.
    if (zip_close(archive) != 0) {
        error = archiveError(archive);
        zip_discard(archive);
        return false;
    }
    return true;
}

} // namespace velarin

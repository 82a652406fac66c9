#include "core/textprod/ZipPackage.h"

#include <QFile>

#include <zip.h>

namespace velarin {

namespace {

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archiveError(zip_t* archive) { return QString::fromLocal8Bit(zip_strerror(archive)); }

std::optional<QByteArray> readPart(zip_t* archive, const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    zip_stat_t stat;
    if (zip_stat(archive, utf8.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    zip_file_t* file = zip_fopen(archive, utf8.constData(), 0);
    if (!file)
        return std::nullopt;
    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t got = zip_fread(file, data.data(), stat.size);
    zip_fclose(file);
    if (got != zip_int64_t(stat.size))
        return std::nullopt;
    return data;
}

} // namespace

std::optional<QList<ZipPart>> ZipPackage::read(const QString& path, const QStringList& names, QString& error)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        error = QStringLiteral("Le fichier n'est pas une archive lisible (") + zipErrorText(code) + u')';
        return std::nullopt;
    }
    QList<ZipPart> parts;
    for (const QString& name : names) {
        if (auto data = readPart(archive, name))
            parts.append(ZipPart{name, *data});
    }
    zip_discard(archive);
    return parts;
}

bool ZipPackage::write(const QString& path, const QList<ZipPart>& parts, bool create, QString& error)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), create ? ZIP_CREATE | ZIP_EXCL : 0, &code);
    if (!archive) {
        error = zipErrorText(code);
        return false;
    }
    for (const ZipPart& part : parts) {
        // The buffers stay alive in parts until the archive is closed.
        zip_source_t* source = zip_source_buffer(archive, part.data.constData(), zip_uint64_t(part.data.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, part.name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            error = archiveError(archive);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), part.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(archive) != 0) {
        error = archiveError(archive);
        zip_discard(archive);
        return false;
    }
    return true;
}

} // namespace velarin

#pragma once
// The zip container of .docx and .odt documents, through libzip: named parts
// read whole, in pieces and within a limit, and parts added or replaced in one commit.  libzip writes the new
// archive beside the old one and renames it over it, so a failed commit leaves
// the previous document whole.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace velarin {

struct ZipPart {
    QString name;
    QByteArray data;
    bool stored = false; // kept uncompressed (the "mimetype" of an .odt)
};

class ZipPackage {
public:
    // The largest part read: a document's text is far smaller.
    static constexpr quint64 kPartLimit = 256ull * 1024 * 1024;
    // The parts asked for, from an existing archive; a missing part is left out.
    // None, with a French description, when the file is not a readable archive.
    static std::optional<QList<ZipPart>> read(const QString& path, const QStringList& names, QString& error);
    // Adds or replaces the parts, in order; create makes a new archive (the file
    // must not exist).  False with a French description.
    static bool write(const QString& path, const QList<ZipPart>& parts, bool create, QString& error);
};

} // namespace velarin

#pragma once
// The name typed in the send-to dialog, read as the dialog reads it on
// "&Continuer": a directory part moves the lists, a pattern changes the file
// list, a plain name receives the pattern's extension, and the name is
// accepted unless the file system refuses it.
#include <QString>
#include <QStringList>

namespace velarin {

struct SendTargetName {
    QString directory; // the directory the lists show afterwards, without a final "/"
    QString pattern;   // the file list's pattern afterwards
    QString name;      // the accepted name; empty when refused

    static SendTargetName read(const QString& text, const QString& directory, const QString& pattern,
                               const QStringList& listedFiles);
};

} // namespace velarin

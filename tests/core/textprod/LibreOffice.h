#pragma once
// LibreOffice run on documents, as a person's word processor: it writes the
// documents people already have and reads back what a send wrote into them.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace velarin::test {

inline QString sofficeProgram() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

// Converts the files into the format ("docx", "odt", "txt:Text (encoded):UTF8")
// under outDir, each keeping its base name; inFilter names how to read them
// ("HTML (StarWriter)" reads a page as a text document).  A profile under `work`, so that the
// person's LibreOffice profile is never read or written.
inline bool convertWithLibreOffice(const QString& work, const QString& format, const QString& outDir,
                                   const QStringList& files, const QString& inFilter = {})
{
    const QString profile = QUrl::fromLocalFile(work + QStringLiteral("/profil")).toString();
    QProcess convert;
    convert.start(sofficeProgram(), QStringList{QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=") + profile,
                                                QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outDir}
                                        + (inFilter.isEmpty() ? QStringList() : QStringList{QStringLiteral("--infilter=") + inFilter})
                                        + files);
    return convert.waitForFinished(240000) && convert.exitStatus() == QProcess::NormalExit;
}

// The lines of a text file, without blanks around them.
inline QStringList textLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QString& line : QString::fromUtf8(f.readAll()).remove(QChar(0xfeff)).split(u'\n'))
        out << line.trimmed();
    return out;
}

} // namespace velarin::test

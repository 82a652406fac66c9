#pragma once
// The ideas a transfer could not copy, each with its reason, in a text file
// the person can read beside the open base.  The file is written from the
// first failure of a transfer on, replacing the one of an earlier transfer;
// a transfer without failures leaves it alone.
#include <QString>

namespace velarin {

class ExchangeReport {
public:
    // heading: the first line, saying which transfer the file is about.
    ExchangeReport(QString path, QString heading) : m_path(std::move(path)), m_heading(std::move(heading)) {}

    // One line for the idea; false when the file cannot be written.
    bool note(const QString& id, const QString& reason);
    // The file's path once a line is in it; empty before.
    QString written() const { return m_written ? m_path : QString(); }

    // The report of the base whose directory is given.
    static QString pathIn(const QString& directory);
    static inline const QString kFileName = QStringLiteral("ERREURS-ECHANGES.TXT");

private:
    QString m_path;
    QString m_heading;
    bool m_written = false;
};

} // namespace velarin

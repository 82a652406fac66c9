/*
 * Writes the failure report. The first note truncates the file and writes the heading, and each
 * later note appends one line "id : reason". Every value is flattened to a single line first.
 */
#include "core/exchange/ExchangeReport.h"

#include <QDir>
#include <QFile>

namespace velarin {

namespace {
// A value read from outside stays on its line.
QString oneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return line;
}
} // namespace

QString ExchangeReport::pathIn(const QString& directory)
{
    // An empty directory puts the report in the home directory.
    return QDir(directory.isEmpty() ? QDir::homePath() : directory).filePath(kFileName);
}

bool ExchangeReport::note(const QString& id, const QString& reason)
{
    QFile file(m_path);
    // Until one write has succeeded the file is truncated, so a failed first note is retried from
    // scratch with the heading.
    const auto mode = m_written ? QIODevice::Append : QIODevice::Truncate;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | mode))
        return false;
    QByteArray text;
    if (!m_written)
        text = oneLine(m_heading).toUtf8() + '\n';
    text += oneLine(QStringLiteral("%1 : %2").arg(id, reason)).toUtf8() + '\n';
    // m_written becomes true only when the whole text was written, and it stays true once set.
    m_written = file.write(text) == text.size() || m_written;
    return file.flush();
}

} // namespace velarin

/*
 * Keeps a settings file as the list of its text lines and parses a line only while searching, so
 * every line it does not change is written back as it was read, joined with the file's own line
 * end. load passes the bytes to fromBytes, which decodes them, notes the line end and splits the
 * lines; toBytes and save join them again. value and setValue both find the section header, take
 * its end with sectionEnd, then look for the key between the two. A file that exists but could not
 * be read stays marked unreadable, and save refuses it.
 */
#include "core/shell/IniFile.h"

#include "core/shell/TextDecoding.h"

#include <QFile>
#include <QSaveFile>

namespace velarin {

namespace {

struct ParsedLine {
    enum Kind { Other, Section, Entry };
    Kind kind = Other;
    QStringView name;
    QStringView value;
};

// A line is trimmed first; blank lines and those starting with ";" or "#" are Other. A "[" line is
// a section even without its "]": "[Options" names "Options".
ParsedLine parseLine(const QString& line)
{
    const QStringView text = QStringView(line).trimmed();
    if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#'))
        return {};
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        const QStringView name = close < 0 ? text.sliced(1) : text.sliced(1, close - 1);
        return {ParsedLine::Section, name.trimmed(), {}};
    }
    const qsizetype equals = text.indexOf(u'=');
    // No "=", or "=" as the first character (an empty key), makes the line Other, so "=x" never
    // matches a key.
    if (equals <= 0)
        return {};
    return {ParsedLine::Entry, text.first(equals).trimmed(), text.sliced(equals + 1).trimmed()};
}

bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString oneLine(QStringView value)
{
    QString text = value.toString();
    // CR LF is replaced first so that it gives one space, not two: "a\r\nb" becomes "a b".
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString entryLine(QStringView key, QStringView value)
{
    return key.toString() + u'=' + oneLine(value);
}

} // namespace

IniFile IniFile::load(const QString& path)
{
    QFile file(path);
    // Only a file that does not exist reads as a plain empty one; a failed open of an existing
    // file, or a read error, leads to the unreadable mark.
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return fromBytes(bytes);
    } else if (!file.exists()) {
        return {}; // no file yet
    }
    IniFile unread;
    unread.m_unreadable = true;
    return unread;
}

IniFile IniFile::fromBytes(const QByteArray& bytes)
{
    IniFile ini;
    const QString text = decodeTextFile(bytes);
    // One CR LF anywhere is enough for the whole file to be written back with CR LF.
    if (text.contains(QLatin1String("\r\n")))
        ini.m_lineEnd = QStringLiteral("\r\n");
    ini.m_lines = text.split(u'\n');
    // "a\nb\n" splits into "a", "b", ""; without this the save would add a blank line each time.
    if (!ini.m_lines.isEmpty() && ini.m_lines.last().isEmpty())
        ini.m_lines.removeLast(); // the file's last line end
    for (QString& line : ini.m_lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return ini;
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (const QString& line : m_lines)
        text += line + m_lineEnd;
    return text.toUtf8();
}

bool IniFile::save(const QString& path) const
{
    if (m_unreadable)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toBytes();
    // Cancelling keeps the old file untouched after a short write.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

qsizetype IniFile::findSection(QStringView section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine line = parseLine(m_lines[i]);
        if (line.kind == ParsedLine::Section && sameName(line.name, section))
            return i;
    }
    return -1;
}

// Returns m_lines.size() when no section follows.
qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < m_lines.size() && parseLine(m_lines[i]).kind != ParsedLine::Section)
        ++i;
    return i;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const ParsedLine line = parseLine(m_lines[i]);
        if (line.kind == ParsedLine::Entry && sameName(line.name, key))
            return line.value.toString();
    }
    return std::nullopt;
}

void IniFile::setValue(QStringView section, QStringView key, QStringView value)
{
    const qsizetype header = findSection(section);
    if (header < 0) {
        // A blank line separates the new section only when the file's last line is not already
        // blank.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + section.toString() + u']');
        m_lines.append(entryLine(key, value));
        return;
    }
    const qsizetype end = sectionEnd(header);
    // insertAt moves past each entry, so a new key goes after the section's last entry, ahead of
    // any blank or comment lines that follow it.
    qsizetype insertAt = header + 1;
    for (qsizetype i = header + 1; i < end; ++i) {
        const ParsedLine line = parseLine(m_lines[i]);
        if (line.kind != ParsedLine::Entry)
            continue;
        if (sameName(line.name, key)) {
            // The key keeps its spelling in the file, not the caller's.
            m_lines[i] = entryLine(line.name, value);
            return;
        }
        insertAt = i + 1;
    }
    m_lines.insert(insertAt, entryLine(key, value));
}

} // namespace velarin

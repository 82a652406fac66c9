#pragma once
// A settings file in the classic initialisation-file syntax: "[Section]" lines,
// then "key=value" lines.  Sections and keys are found without regard to letter
// case (accented letters included); values are text with surrounding blanks
// removed.  Changing a value keeps every other line of the file as it was:
// comments, blank lines, other sections and keys, their order and spelling.
//
// Files are read as UTF-8, or Windows-1252 when not valid UTF-8, with CR LF or
// LF line ends; they are written in UTF-8 with the line ends they had (LF for a
// new file), through a temporary file renamed over the old one.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velarin {

class IniFile {
public:
    IniFile() = default;

    // A missing or unreadable file reads as an empty one.  A file that exists
    // but cannot be read (permissions, a passing network error) is marked
    // unreadable, and such a file is never saved: its settings would be lost.
    static IniFile load(const QString& path);
    static IniFile fromBytes(const QByteArray& bytes);
    bool unreadable() const { return m_unreadable; }

    QByteArray toBytes() const;
    // Replaces the file in one step; false when it cannot be written, or when
    // it was loaded from a file that could not be read.
    bool save(const QString& path) const;

    // The value of the first matching key in the first matching section, or
    // nothing when either is absent.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Changes the key's line in place, or adds it at the end of its section,
    // or adds the section at the end of the file.  Line breaks in the value
    // become spaces, since a value is one line.
    void setValue(QStringView section, QStringView key, QStringView value);

    const QStringList& lines() const { return m_lines; }

private:
    qsizetype findSection(QStringView section) const;
    // First line of the entries after `header`, up to the next section.
    qsizetype sectionEnd(qsizetype header) const;

    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\n");
    bool m_unreadable = false;
};

} // namespace velarin

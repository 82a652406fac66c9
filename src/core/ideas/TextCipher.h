#pragma once
// The program's reversible, salted text scrambler, used for the protection
// flags and the owner code of ideas.  It works on Windows-1252 character codes
// (1 to 255); the scrambled text is held as the characters of those codes.
#include <QString>

namespace velarin {

class TextCipher {
public:
    // Four random salt characters, then the text, each character shifted by
    // the key stream.  A "~" comes back as a space.
    static QString scramble(const QString& text, const QString& key);
    // The inverse; a text of 4 characters or fewer, an empty text or an empty
    // key come back unchanged.
    static QString unscramble(const QString& text, const QString& key);

private:
    explicit TextCipher(const QString& key);
    int next(int previous);

    qint32 m_prev = 0;
    qint32 m_count = 0;
    qint32 m_first = 0;
    qint32 m_total = 0;
};

} // namespace velarin

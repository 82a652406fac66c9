/*
 * A salted, reversible scrambler over Windows-1252 codes. Each TextCipher object is one key
 * stream. next derives each shift from the key's codes, the previous plain code, its last shift
 * and its call count. Because of this, scramble and unscramble must call next in the same order
 * with the same previous values. Codes of 128 or more are written as a tilde marker followed by
 * the code less 128.
 */
#include "core/ideas/TextCipher.h"

#include "core/shell/TextDecoding.h"

#include <QRandomGenerator>

namespace velarin {

namespace {

constexpr int kTilde = 126;
constexpr int kSaltLength = 4;

int codeOf(QChar c)
{
    const std::optional<quint8> byte = unicodeToWindows1252(c.unicode());
    // A character without a Windows-1252 code becomes '?'.
    return byte ? *byte : int{'?'};
}

QChar charOf(int code) { return QChar(windows1252ToUnicode(static_cast<quint8>(code))); }

} // namespace

TextCipher::TextCipher(const QString& key)
{
    const QString used = key.left(255);
    if (used.isEmpty())
        return;
    m_first = codeOf(used.front());
    // A one-character key leaves m_total at 0, so only m_first feeds the stream.
    if (used.size() >= 2)
        for (const QChar c : used)
            m_total += codeOf(c);
}

int TextCipher::next(int previous)
{
    // C++ % keeps the sign of the dividend, as the stream always did.
    const qint32 k = (m_total + previous + m_first * m_prev + m_count) % 127 + 1;
    ++m_count;
    m_prev = k;
    return k;
}

QString TextCipher::scramble(const QString& text, const QString& key)
{
    QString salted;
    for (int i = 0; i < kSaltLength; ++i)
        salted += charOf(QRandomGenerator::global()->bounded(126) + 1);
    salted += text;
    TextCipher stream(key);
    // With an empty key, the salted text is returned unshifted.
    if (key.isEmpty())
        return salted;
    QString out;
    int p = 0;
    for (const QChar c : std::as_const(salted)) {
        int v = codeOf(c);
        // The tilde is the marker of a high code, so a plain tilde is sent as a space; this is why
        // "~" comes back as a space.
        if (v == kTilde)
            v = ' ';
        // The marker's shift uses the previous plain code. The low part that follows is shifted
        // with kTilde as its previous code, and unscramble mirrors this.
        if (v >= 128) {
            out += charOf(kTilde + stream.next(p));
            p = kTilde;
            v -= 128;
        }
        out += charOf(v + stream.next(p));
        p = v;
    }
    return out;
}

QString TextCipher::unscramble(const QString& text, const QString& key)
{
    TextCipher stream(key);
    // A text of at most 4 characters cannot hold the salt plus content, so it is returned as
    // given.
    if (key.isEmpty() || text.size() <= kSaltLength)
        return text;
    QString out;
    int p = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        int v = codeOf(text[i]) - stream.next(p);
        p = v;
        // A decoded tilde means the next character carries a code less 128. A marker in the last
        // position ends the decoding.
        if (v == kTilde) {
            if (i == text.size() - 1)
                break;
            const int c2 = codeOf(text[++i]);
            const int k = stream.next(p);
            p = c2 - k;
            v = c2 - k + 128;
        }
        // Codes outside 1 to 255, as a wrong key produces, become spaces.
        if (v <= 0 || v >= 256)
            v = ' ';
        out += charOf(v);
    }
    // Drops the four salt characters.
    return out.mid(kSaltLength);
}

} // namespace velarin

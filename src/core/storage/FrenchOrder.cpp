#include "core/storage/FrenchOrder.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>

namespace velarin {

namespace {

const QCollator& collator()
{
    // QCollator is not safe to share between threads: one per thread.
    thread_local const QCollator french = [] {
        QCollator c{QLocale(QLocale::French, QLocale::France)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return french;
}

int sign(int n) { return (n > 0) - (n < 0); }

QChar smallLetter(QChar ch)
{
    if (ch.unicode() < 128)
        return QChar(static_cast<char16_t>(std::tolower(ch.unicode())));
    const QChar small = ch.toLower();
    return small.unicode() < 128 ? ch : small;
}

unsigned char smallAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// By the French order first; texts equal there (letter case, or "œ" and
// "oe") by their letters, so that only texts of the same letters are equal.
int collate(const QString& a, const QString& b)
{
    const int byOrder = collator().compare(a, b);
    return byOrder != 0 ? sign(byOrder) : sign(FrenchOrder::sameLetters(a).compare(FrenchOrder::sameLetters(b)));
}

// The French order of the ASCII characters, by rank (0: a character the order
// passes over): texts that differ by ASCII characters, most texts of a base,
// compare without the collator, by the ranks of their characters, then by
// their small letters.
class AsciiOrder {
public:
    AsciiOrder()
    {
        std::array<char16_t, 127> chars{};
        for (std::size_t c = 0; c < chars.size(); ++c)
            chars[c] = static_cast<char16_t>(c + 1);
        const auto text = [](char16_t c) { return QString(QChar(c)); };
        std::stable_sort(chars.begin(), chars.end(),
                         [&](char16_t a, char16_t b) { return collator().compare(text(a), text(b)) < 0; });
        quint16 rank = 0;
        for (std::size_t k = 0; k < chars.size(); ++k) {
            if (collator().compare(text(chars[k]), QString()) == 0)
                continue;
            if (rank == 0 || collator().compare(text(chars[k - 1]), text(chars[k])) != 0)
                ++rank;
            m_rank[chars[k]] = rank;
        }
    }

    // Negative, zero or positive; empty when a letter beyond ASCII comes before
    // the texts differ, or right after their first difference (an accent that
    // may make another letter of it), where the collator decides.
    std::optional<int> compare(const unsigned char* a, int lengthA, const unsigned char* b, int lengthB) const
    {
        // The same characters, case aside, are as far as the order goes the same.
        int i = 0;
        while (i < lengthA && i < lengthB && a[i] < 128 && smallAscii(a[i]) == smallAscii(b[i]))
            ++i;
        if (lengthA == lengthB && (i == lengthA || a[i] >= 128)
            && std::memcmp(a + i, b + i, static_cast<size_t>(lengthA - i)) == 0)
            return 0;
        int j = i;
        for (;; ++i, ++j) {
            while (i < lengthA && a[i] < 128 && m_rank[a[i]] == 0)
                ++i;
            while (j < lengthB && b[j] < 128 && m_rank[b[j]] == 0)
                ++j;
            if (i == lengthA || j == lengthB)
                break;
            if (a[i] >= 128 || b[j] >= 128)
                return std::nullopt;
            if (m_rank[a[i]] != m_rank[b[j]]) {
                if ((i + 1 < lengthA && a[i + 1] >= 128) || (j + 1 < lengthB && b[j + 1] >= 128))
                    return std::nullopt;
                return sign(m_rank[a[i]] - m_rank[b[j]]);
            }
        }
        if (i < lengthA || j < lengthB) {
            const bool ascii = std::all_of(a + i, a + lengthA, [](unsigned char c) { return c < 128; })
                               && std::all_of(b + j, b + lengthB, [](unsigned char c) { return c < 128; });
            return ascii ? std::optional<int>(i < lengthA ? 1 : -1) : std::nullopt;
        }
        // The same letters in the order: by the letters themselves, case aside.
        const int byLetters = sqlite3_strnicmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b),
                                               std::min(lengthA, lengthB));
        return byLetters != 0 ? sign(byLetters) : sign(lengthA - lengthB);
    }

private:
    std::array<quint16, 128> m_rank{};
};

int compareUtf8(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const auto* textA = static_cast<const unsigned char*>(a);
    const auto* textB = static_cast<const unsigned char*>(b);
    static const AsciiOrder ascii; // the same rules in every thread
    if (const auto byAscii = ascii.compare(textA, lengthA, textB, lengthB))
        return *byAscii;
    return collate(QString::fromUtf8(reinterpret_cast<const char*>(textA), lengthA),
                   QString::fromUtf8(reinterpret_cast<const char*>(textB), lengthB));
}

// For each small letter beyond ASCII that has other cases, the least and the
// greatest of the letters that are it in one case or another ("é": "É" and "é").
const QHash<char16_t, std::pair<char16_t, char16_t>>& letterCases()
{
    static const auto cases = [] {
        QHash<char16_t, std::pair<char16_t, char16_t>> found;
        for (char32_t c = 128; c <= 0xFFFF; ++c) {
            const QChar ch(static_cast<char16_t>(c));
            const char16_t small = smallLetter(ch).unicode();
            if (ch.isSurrogate() || small == ch.unicode())
                continue;
            const auto it = found.constFind(small);
            const std::pair<char16_t, char16_t> known = it == found.cend() ? std::pair{small, small} : *it;
            found.insert(small, {std::min(known.first, ch.unicode()), std::max(known.second, ch.unicode())});
        }
        return found;
    }();
    return cases;
}

void rangeEnd(sqlite3_context* context, int, sqlite3_value** argv, bool greatest)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto range = FrenchOrder::caseRange(QString::fromUtf8(text, sqlite3_value_bytes(argv[0])));
    const QByteArray utf8 = (greatest ? range.second : range.first).toUtf8();
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void rangeStart(sqlite3_context* context, int argc, sqlite3_value** argv) { rangeEnd(context, argc, argv, false); }
void rangeStop(sqlite3_context* context, int argc, sqlite3_value** argv) { rangeEnd(context, argc, argv, true); }

} // namespace

int FrenchOrder::compare(const QString& a, const QString& b)
{
    const int byLetters = collate(a, b);
    return byLetters != 0 ? byLetters : sign(a.compare(b));
}

void FrenchOrder::sort(QStringList& items)
{
    std::sort(items.begin(), items.end(), [](const QString& a, const QString& b) { return compare(a, b) < 0; });
}

QString FrenchOrder::sameLetters(const QString& text)
{
    QString letters = text;
    for (QChar& ch : letters)
        ch = smallLetter(ch);
    return letters;
}

std::pair<QString, QString> FrenchOrder::caseRange(const QString& text)
{
    std::pair<QString, QString> range{sameLetters(text), sameLetters(text)};
    for (qsizetype k = 0; k < range.first.size(); ++k) {
        if (range.first[k].unicode() < 128)
            continue;
        const auto it = letterCases().constFind(range.first[k].unicode());
        if (it == letterCases().cend())
            continue;
        range.first[k] = QChar(it->first);
        range.second[k] = QChar(it->second);
    }
    return range;
}

QString FrenchOrder::orderTerm(const QString& column) { return column + QStringLiteral(" COLLATE FRANCAIS"); }

void FrenchOrder::registerOn(sqlite3* db)
{
    sqlite3_create_collation_v2(db, "FRANCAIS", SQLITE_UTF8, nullptr, compareUtf8, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "francais_min", 1, flags, nullptr, rangeStart, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "francais_max", 1, flags, nullptr, rangeStop, nullptr, nullptr, nullptr);
}

} // namespace velarin

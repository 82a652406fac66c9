#include "core/storage/FrenchOrder.h"

#include <QCollator>
#include <QLocale>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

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

int compareUtf8(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const auto* textA = static_cast<const char*>(a);
    const auto* textB = static_cast<const char*>(b);
    const int byLetters = collator().compare(QString::fromUtf8(textA, lengthA), QString::fromUtf8(textB, lengthB));
    if (byLetters != 0)
        return sign(byLetters);
    const int common = std::memcmp(textA, textB, static_cast<size_t>(std::min(lengthA, lengthB)));
    return common != 0 ? sign(common) : sign(lengthA - lengthB);
}

} // namespace

int FrenchOrder::compare(const QString& a, const QString& b)
{
    const int byLetters = collator().compare(a, b);
    return byLetters != 0 ? sign(byLetters) : sign(a.compare(b));
}

void FrenchOrder::sort(QStringList& items)
{
    std::sort(items.begin(), items.end(), [](const QString& a, const QString& b) { return compare(a, b) < 0; });
}

QString FrenchOrder::orderTerm(const QString& column) { return column + QStringLiteral(" COLLATE FRANCAIS"); }

void FrenchOrder::registerOn(sqlite3* db)
{
    sqlite3_create_collation_v2(db, "FRANCAIS", SQLITE_UTF8, nullptr, compareUtf8, nullptr);
}

} // namespace velarin

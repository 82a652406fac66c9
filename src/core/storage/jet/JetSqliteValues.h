#pragma once
// Reading the arguments of Jet's functions on SQLite and giving their results,
// for the files that register them (JetFunctions, JetConversions, JetDates).
#include "core/storage/jet/JetFunctions.h"

#include <QString>

#include <sqlite3.h>

#include <cmath>

namespace velarin::jetsqlite {

using Args = sqlite3_value**;

struct Registration {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, Args);
    bool deterministic;
};

inline void registerEach(sqlite3* db, const Registration* first, const Registration* last)
{
    for (const Registration* r = first; r != last; ++r) {
        const int flags = SQLITE_UTF8 | (r->deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, r->name, r->args, flags, nullptr, r->fn, nullptr, nullptr, nullptr);
    }
}

inline QString textArg(sqlite3_value* v)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(t, sqlite3_value_bytes(v));
}

inline bool anyNull(int argc, Args argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

inline bool isNumber(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

inline void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// A whole number as an integer, others as a double.
inline void resultNumber(sqlite3_context* ctx, double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
    else
        sqlite3_result_double(ctx, d);
}

inline double numberArg(sqlite3_value* v)
{
    return isNumber(v) ? sqlite3_value_double(v) : JetFunctions::val(textArg(v));
}

// A date argument: a day count, or a text read the French way (day first).
inline std::optional<DayCount> dateArg(sqlite3_value* v)
{
    if (isNumber(v))
        return sqlite3_value_double(v);
    return JetFunctions::parseFrenchDate(textArg(v));
}

// The date argument at i, or an error given and nothing.
inline std::optional<DayCount> dateAt(sqlite3_context* ctx, Args argv, int i)
{
    const auto d = dateArg(argv[i]);
    if (!d)
        sqlite3_result_error(ctx, "Type incompatible : la valeur n'est pas une date", -1);
    return d;
}

} // namespace velarin::jetsqlite

#define VELARIN_NULL_IN_NULL_OUT                                                                   \
    if (::velarin::jetsqlite::anyNull(argc, argv)) {                                               \
        sqlite3_result_null(ctx);                                                                  \
        return;                                                                                    \
    }

// Jet's conversions and operators on our own SQLite connections: Str, CStr,
// CInt, CLng, CDbl, IsNull, Chr, Asc, Round (half to even), and the functions
// that the translator writes for the operators &, +, ^ and \.
#include "core/storage/jet/JetSqliteValues.h"

#include <algorithm>
#include <iterator>

namespace velarin {

namespace {

using namespace jetsqlite;

// Jet rounds halves to the even neighbour, as the processor does.
double roundEven(double d) { return std::nearbyint(d); }

// A value taken as a text: numbers as Jet writes them.
QString textOf(sqlite3_value* v) { return isNumber(v) ? JetFunctions::numberText(sqlite3_value_double(v)) : textArg(v); }

void fnStr(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const double d = numberArg(argv[0]);
    resultText(ctx, (d >= 0 ? QStringLiteral(" ") : QString()) + JetFunctions::numberText(d));
}

void fnCStr(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    resultText(ctx, textOf(argv[0]));
}

template <double Limit> void fnCWhole(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const double d = roundEven(numberArg(argv[0]));
    if (!(std::fabs(d) <= Limit)) {
        sqlite3_result_error(ctx, "Dépassement de capacité", -1);
        return;
    }
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
}

void fnCDbl(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    sqlite3_result_double(ctx, isNumber(argv[0]) ? sqlite3_value_double(argv[0])
                                                 : JetFunctions::val(textArg(argv[0]).replace(QLatin1Char(','),
                                                                                              QLatin1Char('.'))));
}

void fnIsNull(sqlite3_context* ctx, int, Args argv)
{
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

void fnChr(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const double code = numberArg(argv[0]);
    if (!(code >= 0 && code <= 65535)) {
        sqlite3_result_error(ctx, "Argument incorrect dans Chr", -1);
        return;
    }
    resultText(ctx, QString(QChar(static_cast<char16_t>(code))));
}

void fnAsc(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const QString s = textArg(argv[0]);
    if (s.isEmpty()) {
        sqlite3_result_error(ctx, "Argument incorrect dans Asc", -1);
        return;
    }
    sqlite3_result_int(ctx, s[0].unicode());
}

void fnRound(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const double places = argc > 1 ? std::clamp(std::trunc(numberArg(argv[1])), 0.0, 15.0) : 0.0;
    const double scale = std::pow(10.0, places);
    // The decimal value that was written: 2.345 * 100 is 234.5, not the 234.49999... of binary numbers.
    double scaled = numberArg(argv[0]) * scale;
    if (std::fabs(scaled) < 1.0e6)
        scaled = std::round(scaled * 1.0e9) / 1.0e9;
    resultNumber(ctx, roundEven(scaled) / scale);
}

// a & b: a Null counts as empty; Null & Null is Null.
void fnConcat(sqlite3_context* ctx, int, Args argv)
{
    const bool nullA = sqlite3_value_type(argv[0]) == SQLITE_NULL;
    const bool nullB = sqlite3_value_type(argv[1]) == SQLITE_NULL;
    if (nullA && nullB) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, (nullA ? QString() : textOf(argv[0])) + (nullB ? QString() : textOf(argv[1])));
}

// a + b: two texts are joined, other values added.
void fnAdd(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    if (!isNumber(argv[0]) && !isNumber(argv[1]))
        resultText(ctx, textArg(argv[0]) + textArg(argv[1]));
    else if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER)
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) + sqlite3_value_int64(argv[1]));
    else
        sqlite3_result_double(ctx, numberArg(argv[0]) + numberArg(argv[1]));
}

void fnPower(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    resultNumber(ctx, std::pow(numberArg(argv[0]), numberArg(argv[1])));
}

// a \ b: both rounded to whole numbers, the quotient cut towards zero.
void fnIntDiv(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const double divisor = roundEven(numberArg(argv[1]));
    if (divisor == 0) {
        sqlite3_result_error(ctx, "Division par zéro", -1);
        return;
    }
    resultNumber(ctx, std::trunc(roundEven(numberArg(argv[0])) / divisor));
}

const Registration kConversions[] = {
    {"str", 1, fnStr, true},          {"cstr", 1, fnCStr, true},     {"cint", 1, fnCWhole<32767.0>, true},
    {"clng", 1, fnCWhole<2147483647.0>, true}, {"cdbl", 1, fnCDbl, true}, {"jet_isnull", 1, fnIsNull, true},
    {"chr", 1, fnChr, true},          {"jet_asc", 1, fnAsc, true},   {"jet_round", 1, fnRound, true},
    {"jet_round", 2, fnRound, true},  {"jet_concat", 2, fnConcat, true}, {"jet_power", 2, fnPower, true},
    {"jet_intdiv", 2, fnIntDiv, true}, {"jet_add", 2, fnAdd, true},
};

} // namespace

void JetFunctions::registerConversions(sqlite3* db) { registerEach(db, std::begin(kConversions), std::end(kConversions)); }

} // namespace velarin

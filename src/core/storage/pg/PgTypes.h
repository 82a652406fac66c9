#pragma once
// Numbers of the server's built-in types, as results report them.
namespace velarin::pgtype {
enum : unsigned { kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700 };
} // namespace velarin::pgtype

// Locale-independent number text. Every number the program shows, writes or parses goes
// through these: wxGTK sets the C locale from the environment (decimal comma under de_DE).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// v with exactly `decimals` digits after '.', rounded to nearest from the exact binary value
// (exact halves to even, like printf: round with RoundDecimals first where halves go up).
std::string FormatFixed(double v, int decimals);
// The shortest text that reads back as the same double.
std::string FormatShortest(double v);
std::string FormatInt(int64_t v);

// Whole-string parse of [+-]? (digits [. digits*] | . digits), and with allowExponent an
// optional [eE][+-]?digits. No spaces, no "inf", "nan", hex or ',' are accepted.
bool ParseDecimal(std::string_view text, double& out, bool allowExponent = false);
// Whole-string parse of [+-]?digits within the range of int64_t.
bool ParseInt(std::string_view text, int64_t& out);

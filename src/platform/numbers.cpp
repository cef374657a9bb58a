/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale, so the
 * decimal separator is always a point. The parsers accept a text only as a whole and leave out
 * untouched on failure.
 */
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

std::string FormatFixed(double v, int decimals) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
  // The largest double has 309 digits before the point; with sign and point that leaves room for
  // 89 decimals.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

std::string FormatShortest(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

std::string FormatInt(int64_t v) {
  // An int64_t needs at most 20 characters, so the conversion cannot run out of room.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Checks the syntax by hand before converting, which keeps out "inf", "nan" and unwanted
// exponents. "5." and ".5" pass; "." and "1e" do not.
bool ParseDecimal(std::string_view t, double& out, bool allowExponent) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++intDigits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  if (allowExponent && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != t.size()) return false;
  // from_chars takes no leading '+'.
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  double v = 0;
  auto r = std::from_chars(first, t.data() + t.size(), v);
  if (r.ptr != t.data() + t.size()) return false;
  // Values beyond a double's range, such as 1e999, are refused.
  if (r.ec == std::errc::result_out_of_range) return false;
  if (r.ec != std::errc()) return false;
  out = v;
  return true;
}

bool ParseInt(std::string_view t, int64_t& out) {
  if (t.empty()) return false;
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  if (first == t.data() + t.size() || *first == '+') return false;
  // With the plus skipped, "+-5" would otherwise be read as -5.
  if (*first == '-' && t[0] == '+') return false;
  int64_t v = 0;
  auto r = std::from_chars(first, t.data() + t.size(), v);
  // Rejects overflow as well as trailing characters, as in "12x".
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  out = v;
  return true;
}

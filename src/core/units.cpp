#include "core/units.h"

#include <climits>
#include <cmath>

#include "platform/numbers.h"

namespace {

// Half away from zero by truncating after adding or subtracting one half, kept in double so no
// value can overflow. The literal rule matters: 0.49999999999999994 + 0.5 is 1.0 in double.
double RoundHalfAway(double x) {
  if (x > 0) return std::trunc(x + 0.5);
  if (x < 0) return std::trunc(x - 0.5) + 0.0;  // + 0.0 turns -0 into 0, as the int form has no -0
  return 0.0;
}

double DecimalFactor(int n) {
  switch (n) {
    case 0:
      return 1.0;
    case 1:
      return 10.0;
    case 2:
      return 100.0;
    case 3:
      return 1000.0;
    default:
      return 10000.0;
  }
}

// Shown text of v with the given decimals, halves away from zero (the number helpers round
// exact binary halves to even, as printf does).
std::string Fixed(double v, int decimals) { return FormatFixed(RoundDecimals(v, decimals), decimals); }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsKnownUnit(int unit) {
  return unit == LENGTH_MM || unit == LENGTH_INCH || unit == LENGTH_CM || unit == LENGTH_MIL || unit == LENGTH_M;
}

int UnitColumn(int unit) {
  switch (unit) {
    case LENGTH_MM:
      return 0;
    case LENGTH_INCH:
      return 1;
    case LENGTH_CM:
      return 2;
    case LENGTH_MIL:
      return 3;
    default:
      return 4;  // LENGTH_M
  }
}

// A typed number converted from the suffix unit (column) into the field unit (row): multiplied
// by a positive factor, divided by the magnitude of a negative one; 0 on the diagonal.
constexpr double kConvert[5][5] = {
    // suffix: mm      inch      cm        mil          m
    {0, 25.4, 10, 0.0254, 1000},               // field mm
    {-25.4, 0, -2.54, -1000, -0.0254},         // field inch
    {-10, 2.54, 0, 0.00254, 100},              // field cm
    {-0.0254, 1000, -0.00254, 0, -0.0000254},  // field mil
    {-1000, 0.0254, -100, 0.0000254, 0},       // field m
};

// The leading decimal number of text as the C library's atof reads it (blanks, sign, digits,
// point, exponent), but decimal only: no hex, "inf" or "nan", and never the locale's comma.
// 0 when nothing converts or the number is out of the double range.
double LeadingNumber(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\v' || t[i] == '\f' || t[i] == '\r'))
    ++i;
  t.remove_prefix(i);
  const size_t n = NumberLength(t);
  if (n == 0) return 0.0;
  double v = 0;
  if (!ParseDecimal(t.substr(0, n), v, true)) return 0.0;
  return v;
}

}  // namespace

size_t NumberLength(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts only with its digits ("1em" is 1 followed by the unit m).
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && t[j] >= '0' && t[j] <= '9') {
      while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
      i = j;
    }
  }
  return i;
}

int RoundToInt(double x) {
  if (std::isnan(x)) return 0;
  const double r = RoundHalfAway(x);
  if (r >= 2147483647.0) return INT_MAX;
  if (r <= -2147483648.0) return INT_MIN;
  return static_cast<int>(r);
}

double RoundDecimals(double x, int n) {
  const double f = DecimalFactor(n);
  // Same as RoundToInt(x * f) / f inside the int range, and without its clamp beyond it, so
  // large lengths keep their shown value.
  return RoundHalfAway(x * f) / f;
}

double InternalToUnit(double value, int unitCode) {
  if (unitCode == UNIT_MM) return value / 100.0;
  if (unitCode == UNIT_INCH) return value / 2540.0;
  return value;
}

double UnitToInternal(double value, int unit) {
  switch (unit) {
    case LENGTH_MM:
      return value * 100.0;
    case LENGTH_INCH:
      return value * 25.4 * 100.0;
    case LENGTH_CM:
      return value * 10.0 * 100.0;
    case LENGTH_MIL:
      return value / 1000.0 * 25.4 * 100.0;
    case LENGTH_M:
      return value * 1000.0 * 100.0;
    default:
      return value;
  }
}

double DisplayToMm(double value, BOOL inch) {
  // trunc in double is the int truncation without its overflow for absurd entries.
  if (inch) return std::trunc(value * 25400.0) / 1000.0 + 0.0;
  return RoundHalfAway(value * 100.0) / 100.0;
}

double GetUnitFactor(int unit) { return unit == 1 ? 0.03937007874015748 : 1.0; }

int GetUnitDecimals(BOOL inch) { return inch ? 3 : 2; }

int GetUnitIndexDecimals(int unit) {
  if (unit == 0) return 2;
  return unit == 1 ? 3 : 1;
}

double RoundForUnit(double mm, int unit) { return RoundDecimals(mm * GetUnitFactor(unit), GetUnitIndexDecimals(unit)); }

std::string InternalLengthText(double internal, uint32_t unitWord) {
  std::string text;
  FormatInternalLength(text, internal, unitWord);
  return text;
}

void FormatInternalLength(std::string& out, double internal, uint32_t unitWord) {
  switch (unitWord & 0xFFu) {
    case LENGTH_MM:
      out = Fixed(internal / 100.0, 2) + "mm";
      break;
    case LENGTH_INCH:
      out = Fixed(internal / 25.4 / 100.0, 3) + "in.";
      break;
    case LENGTH_CM:
      out = Fixed(internal / 10.0 / 100.0, 3) + "cm";
      break;
    case LENGTH_MIL:
      out = Fixed(internal / 254.0 * 100.0, 1) + "mil.";
      break;
    case LENGTH_M:
      out = Fixed(internal / 1000.0 / 100.0, 4) + "m";
      break;
    default:
      out = Fixed(internal, 3) + " unit";
      break;
  }
}

void FormatLength(double value, std::string& out, int unit) {
  switch (unit) {
    case LENGTH_MM:
      out = Fixed(value, 2) + " mm";
      break;
    case LENGTH_INCH:
      out = Fixed(value, 3) + " in.";
      break;
    case LENGTH_CM:
      out = Fixed(value, 3) + " cm";
      break;
    case LENGTH_MIL:
      out = Fixed(value, 1) + " mil.";
      break;
    case LENGTH_M:
      out = Fixed(value, 4) + " m";
      break;
    default:
      out = Fixed(value, 3) + " unit";
      break;
  }
}

int ParseUnitSuffix(std::string_view text) {
  if (text.empty()) return LENGTH_NONE;
  // The first character starts the number; a letter there means no number at all.
  if (IsAsciiLetter(text[0])) return LENGTH_MALFORMED;
  enum { START, AFTER_M, AFTER_I, AFTER_MI, AFTER_C, END } state = START;
  int result = LENGTH_MALFORMED;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = AsciiLower(text[i]);
    switch (state) {
      case START:
        if (c == 'c')
          state = AFTER_C;
        else if (c == 'i')
          state = AFTER_I;
        else if (c == 'm')
          result = LENGTH_M, state = AFTER_M;
        break;
      case AFTER_M:
        if (c == ' ' || c == '.')
          result = LENGTH_M, state = END;
        else if (c == 'i')
          state = AFTER_MI;
        else if (c == 'm')
          result = LENGTH_MM, state = END;
        else
          return LENGTH_MALFORMED;
        break;
      case AFTER_I:
        if (c != 'n') return LENGTH_MALFORMED;
        result = LENGTH_INCH, state = END;
        break;
      case AFTER_MI:
        if (c != 'l') return LENGTH_MALFORMED;
        result = LENGTH_MIL, state = END;
        break;
      case AFTER_C:
        if (c != 'm') return LENGTH_MALFORMED;
        result = LENGTH_CM, state = END;
        break;
      case END:
        if (c != ' ' && c != '.') return LENGTH_MALFORMED;
        break;
    }
  }
  // AFTER_M and AFTER_MI have set metres already; AFTER_I and AFTER_C have set nothing.
  return state == START ? static_cast<int>(LENGTH_NONE) : result;
}

double ParseLength(std::string_view text, int fieldUnit) {
  const double v = LeadingNumber(text);
  int suffix = ParseUnitSuffix(text);
  if (suffix == LENGTH_NONE || suffix == LENGTH_MALFORMED) suffix = fieldUnit;
  if (suffix == fieldUnit || !IsKnownUnit(fieldUnit)) return v;
  const double k = kConvert[UnitColumn(fieldUnit)][UnitColumn(suffix)];
  return k > 0 ? v * k : v / -k;
}

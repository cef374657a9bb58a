// Length units, rounding, and the text of shown and typed lengths. Lengths are held in the
// internal unit, 1/100 mm (100 per millimetre, 2540 per inch); all text goes through the
// locale-independent number helpers, so a decimal comma locale never changes what is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/compat.h"

// Display-unit code of a shape (its state word's unit bits).
enum DisplayUnit : int32_t {
  UNIT_MM = 0x100,    // value / 100 gives millimetres
  UNIT_INCH = 0x200,  // value / 2540 gives inches
};

// Codes of typed and formatted lengths; compared for equality, never masked.
enum LengthUnit : int32_t {
  LENGTH_MALFORMED = -1,  // ParseUnitSuffix: unit letters that form no unit
  LENGTH_MM = 0,
  LENGTH_INCH = 1,
  LENGTH_CM = 2,
  LENGTH_MIL = 4,  // 1/1000 inch
  LENGTH_M = 16,
  LENGTH_NONE = 64,  // ParseUnitSuffix: no unit letters typed
};

// x rounded half away from zero (2.5 -> 3, -2.5 -> -3). Values beyond the int range clamp to
// INT_MAX / INT_MIN and NaN gives 0, so file values never reach an undefined conversion.
int RoundToInt(double x);
// x rounded half away from zero to n decimals (n = 0..3; any other n means 4 decimals).
double RoundDecimals(double x, int n);

// Internal length to the shape display unit: millimetres for UNIT_MM, inches for UNIT_INCH,
// unchanged for any other code.
double InternalToUnit(double value, int unitCode);
// A length in the given LengthUnit to internal units (1/100 mm); unchanged for other codes.
double UnitToInternal(double value, int unit);
// A dialog's shown value back to millimetres: inch values to whole micrometres (truncated),
// millimetre values to hundredths (rounded).
double DisplayToMm(double value, BOOL inch);
// Millimetres to the shown unit: 1/25.4 for 1 (inch), else 1.
double GetUnitFactor(int unit);
// Decimals shown: 3 for inch, else 2.
int GetUnitDecimals(BOOL inch);
// Decimals shown for a unit index: 2 for 0 (mm), 3 for 1 (inch), 1 for any other.
int GetUnitIndexDecimals(int unit);
// Millimetres rounded as shown: unit 0 mm to 2 decimals, unit 1 converted to inch and rounded
// to 3, any other unit to 1 decimal.
double RoundForUnit(double mm, int unit);

// Writes an internal length into out in the LengthUnit of the unit word's low byte, with the
// unit right after the number ("25.40mm", "1.000in.").
void FormatInternalLength(std::string& out, double internal, uint32_t unitWord);
// FormatInternalLength's text as a string.
std::string InternalLengthText(double internal, uint32_t unitWord);
// Writes a value already in the given LengthUnit into out, with a blank before the unit
// ("3.0000 m").
void FormatLength(double value, std::string& out, int unit);

// The length of the decimal number at the very start of t (sign, digits, point, and an
// exponent only with its digits), 0 when there is none; no blanks are skipped.
size_t NumberLength(std::string_view t);
// The unit typed after a number: a LengthUnit, LENGTH_NONE (no unit letters) or
// LENGTH_MALFORMED.
int ParseUnitSuffix(std::string_view text);
// The typed length in the field's LengthUnit: the leading decimal number (0 when none) converted
// from its suffix unit; no suffix or a malformed one means the field's unit.
double ParseLength(std::string_view text, int fieldUnit);

// The mode word of a shape (CShape::m_mode): the machining type in the low byte, the contour side
// in the second byte, single flags above. The one place that names its bits and masks; code that
// plans paths from a plain mode word (core/toolpath.h, shapes/rect_geometry.h) reads it through
// these helpers as well.
#pragma once

#include <cstdint>

// Machining operation, the low byte of the mode word.
enum MachiningType : int32_t {
  MT_CENTER = 1,
  MT_OUTSIDE = 2,
  MT_INSIDE = 4,
  MT_CAVITY = 8,
  MT_ENGRAVING = 16,
  MT_THRU_HOLE = 32,
};

// The types that cut along the outline and leave the area inside it standing: a shape of one of
// them is never drawn filled.
constexpr int32_t MT_ALONG_OUTLINE = MT_CENTER | MT_OUTSIDE | MT_INSIDE | MT_ENGRAVING;

// Bits of the mode word above the machining type.
enum ModeFlags : int32_t {
  MODE_DIR_RIGHT = 0x100,
  MODE_DIR_LEFT = 0x200,
  MODE_DIR_TOGGLE = 0x400,  // only an argument of SetContourDirection: swaps right and left
  MODE_USE_TOOL_DIAMETER = 0x10000,
  MODE_AUTO_TOOL = 0x20000,
  MODE_FROM_TOOL_TABLE = 0x40000,
  MODE_PIN_ONLY = 0x10000000,
};

// The machining type (low byte) and the contour side (second byte) of the mode word.
constexpr int32_t MODE_TYPE_MASK = 0xFF;
constexpr int32_t MODE_SIDE_MASK = 0xFF00;

// The machining type of a mode word: one of MachiningType, or what a file held.
constexpr int32_t MachiningTypeOf(int32_t mode) { return mode & MODE_TYPE_MASK; }
// mode with its machining type replaced by type.
constexpr int32_t WithMachiningType(int32_t mode, int32_t type) {
  return (mode & ~MODE_TYPE_MASK) | (type & MODE_TYPE_MASK);
}

// The contour side of a mode word: MODE_DIR_RIGHT, MODE_DIR_LEFT, or what a file held.
constexpr int32_t ContourSideOf(int32_t mode) { return mode & MODE_SIDE_MASK; }
// mode with its contour side replaced by side (MODE_DIR_RIGHT or MODE_DIR_LEFT).
constexpr int32_t WithContourSide(int32_t mode, int32_t side) {
  return (mode & ~MODE_SIDE_MASK) | (side & MODE_SIDE_MASK);
}
// True when the contour side is exactly Right / exactly Left (a second byte with both or other
// bits is neither).
constexpr bool IsContourRight(int32_t mode) { return ContourSideOf(mode) == MODE_DIR_RIGHT; }
constexpr bool IsContourLeft(int32_t mode) { return ContourSideOf(mode) == MODE_DIR_LEFT; }

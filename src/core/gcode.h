// G-code output: the flags word of a run and the block helpers every writer shares. Numbers are
// written with std::to_chars, so the text is the same whatever the process's locale. Ties are
// those of the exact binary value: a number that lies exactly halfway rounds to the even digit
// (0.0625 with three decimals gives "0.062", 1.125 with two gives "1.12").
#pragma once

#include <string>

// The flags word of a G-code run; the low byte is the output unit.
enum GCodeFlags : int {
  GC_UNIT_MASK = 0xFF,
  GC_UNIT_MM = 0,       // internal value / 100
  GC_UNIT_INCH = 1,     // every length and feed in inches (25.4 mm to the inch)
  GC_UNIT_STORED = 64,  // coordinates as stored (divisor 1)
  GC_MULTI_DIRECTION = 0x100,
  GC_NO_PROLOGUE = 0x200,
  GC_NO_EPILOGUE = 0x400,
  GC_NO_RETURN = 0x800,
  GC_CACHED_PATH = 0x1000,
  GC_NO_M30 = 0x2000,
  GC_FRAME_CODE = 0x4000,
  GC_ALWAYS_M06 = 0x8000,
};

// What the output unit makes of the numbers: path points are divided by pointDivisor, depths,
// heights and feeds (given in mm) by lengthDivisor.
struct GCodeUnit {
  double pointDivisor;
  double lengthDivisor;
};
GCodeUnit GetGCodeUnit(int flags);

// Appends the blocks and words of one run to a text.
class GCodeBlocks {
 public:
  // blockNo is the running block number (printed, then counted on); NULL counts from 1 locally.
  GCodeBlocks(std::string& out, int* blockNo) : m_out(out), m_blockNo(blockNo ? blockNo : &m_ownNo) {}

  // "N<number> " and counts on.
  GCodeBlocks& Block();
  // Words: the letter and a number with the given decimals, or an integer.
  GCodeBlocks& Word(const char* word, double value, int decimals);
  GCodeBlocks& Word(const char* word, int value);
  // Plain text.
  GCodeBlocks& Text(const char* text) {
    m_out += text;
    return *this;
  }
  // Ends the block with carriage return and line feed.
  void End() { m_out += "\r\n"; }

  std::string& Out() { return m_out; }
  int Number() const { return *m_blockNo; }

 private:
  std::string& m_out;
  int m_ownNo = 1;
  int* m_blockNo;
};

// The comment a list writes before a child of the type tag.
const char* GCodeKindComment(int type);

// Appends value in fixed notation with the given decimals, "C" style.
void AppendFixed(std::string& out, double value, int decimals);
// Appends an integer.
void AppendInt(std::string& out, int value);

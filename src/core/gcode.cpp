#include "core/gcode.h"

#include <charconv>

GCodeUnit GetGCodeUnit(int flags) {
  switch (flags & GC_UNIT_MASK) {
    case GC_UNIT_MM:
      return {100.0, 1.0};
    case GC_UNIT_INCH:
      // Lengths and feeds alike, so that a machine in inch mode moves as far and as fast as
      // the metric program would.
      return {2540.0, 25.4};
    default:
      return {1.0, 1.0};
  }
}

void AppendFixed(std::string& out, double value, int decimals) {
  // Room for the longest fixed form of a double (309 digits) with sign, point and decimals.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  out.append(buf, res.ptr);
}

void AppendInt(std::string& out, int value) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

GCodeBlocks& GCodeBlocks::Block() {
  m_out += 'N';
  AppendInt(m_out, (*m_blockNo)++);
  m_out += ' ';
  return *this;
}

GCodeBlocks& GCodeBlocks::Word(const char* word, double value, int decimals) {
  m_out += word;
  AppendFixed(m_out, value, decimals);
  return *this;
}

GCodeBlocks& GCodeBlocks::Word(const char* word, int value) {
  m_out += word;
  AppendInt(m_out, value);
  return *this;
}

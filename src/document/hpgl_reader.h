// The reader of HPGL plot files: a tokenizer over the file's bytes and the state machine that
// turns pen-down moves into polylines. It understands PA, PR, PU, PD, IN, DF and SP and skips
// every other command. One plotter unit becomes one internal unit (0.01 mm).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/compat.h"

class CShapeList;

// What the tokenizer returns.
enum HpglToken : int {
  HPGL_SYNTAX_ERROR = 2,  // a malformed number, skipped up to the next ";"
  HPGL_COMMAND = 4,       // a command of HpglCommand in the value
  HPGL_NUMBER = 5,        // a number ended by a blank or a comma
  HPGL_NUMBER_END = 6,    // a number ended by ";"
  HPGL_SEMICOLON = 7,
  HPGL_UNKNOWN = 8,  // an unknown command, skipped up to the next ";"
  HPGL_END = 9,      // the end of the bytes; an unfinished command or number is dropped
};

// The command codes of HPGL_COMMAND.
enum HpglCommand : int32_t {
  HPGL_PD = 1,
  HPGL_PU = 2,
  HPGL_PA = 3,
  HPGL_PR = 4,
  HPGL_IN = 7,
  HPGL_DF = 8,
  HPGL_SP = 133,
};

class CHpglReader {
 public:
  // Plotter units per inch; the import takes a unit as 0.01 mm instead.
  static constexpr int kResolution = 1016;

  // A reader over bytes that must outlive it.
  explicit CHpglReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

  // The next token and, for a command or a number, its value. A number is a 32-bit value: a
  // digit run beyond that range is a malformed number (HPGL_SYNTAX_ERROR up to the next ";").
  HpglToken NextHpglToken(int32_t& value);

  // Reads the rest of the bytes: every pen-down run becomes a selected polyline appended to
  // target (flags 0), or to a new list without parent links that is returned (the caller owns
  // it). skipped counts the unknown commands and malformed numbers.
  std::unique_ptr<CShapeList> ImportHpgl(int& skipped);
  void ImportHpgl(int& skipped, CShapeList& target);

 private:
  void Import(int& skipped, CShapeList& list, int addFlags);

  std::span<const uint8_t> m_bytes;
  size_t m_pos = 0;
};

class CVelnorDoc;
// The import once the file is read: the plot's pen-down runs added to the design as one new
// selected group, 5 mm right and 5 mm down, as one undo step. FALSE, with the design untouched,
// for a plot without pen-down runs.
BOOL ImportHpglIntoDesign(CVelnorDoc& doc, std::span<const uint8_t> bytes);
// File > Import > HPGL: asks for a plot file (starting at the last one, the setting
// "VelnorHpglDir"), reads it and adds its pen-down runs to the design as one new selected group,
// 5 mm right and 5 mm down, as one undo step. A file that cannot be opened is reported with the
// system's reason; the chosen path is remembered in either case.
void OnImportHpgl(CVelnorDoc& doc);

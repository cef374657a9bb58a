// The HPGL tokenizer and reader.
#include "document/hpgl_reader.h"

#include <limits>
#include <vector>

#include "core/shape_list.h"
#include "shapes/my_polyline.h"

namespace {

enum class State { Start, P, S, I, D, Sign, Number, SkipUnknown, SkipNumber };

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Relative moves add up without bound in a long file; the sum stops at the ends of the range.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
  if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
  return a + b;
}

}  // namespace

HpglToken CHpglReader::NextHpglToken(int32_t& value) {
  State state = State::Start;
  bool negative = false;
  // The magnitude, kept within the 32-bit range of its sign.
  int64_t magnitude = 0;
  const int64_t largest = std::numeric_limits<int32_t>::max();
  // The rest of a digit run at once (plots are mostly digits): Number, or SkipNumber when the
  // run leaves the range.
  const auto digits = [&] {
    while (m_pos < m_bytes.size() && IsDigit(m_bytes[m_pos])) {
      magnitude = magnitude * 10 + (m_bytes[m_pos++] - '0');
      if (magnitude > largest + (negative ? 1 : 0)) return State::SkipNumber;
    }
    return State::Number;
  };
  const auto number = [&](HpglToken token) {
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return token;
  };
  // Most tokens of a plot are unsigned numbers ended by a comma: those are read straight away,
  // and anything else goes on through the state machine from where the digits stopped.
  if (m_pos < m_bytes.size() && IsDigit(m_bytes[m_pos])) {
    state = digits();
    if (state == State::Number && m_pos < m_bytes.size()) {
      const uint8_t c = m_bytes[m_pos];
      if (c == ',' || c == ' ') {
        ++m_pos;
        return number(HPGL_NUMBER);
      }
      if (c == ';') {
        ++m_pos;
        return number(HPGL_NUMBER_END);
      }
    }
  }
  while (m_pos < m_bytes.size()) {
    const uint8_t c = Upper(m_bytes[m_pos++]);
    const bool blankOrComma = c == ' ' || c == ',';
    switch (state) {
      case State::Start:
        if (c == '\n' || c == '\r' || blankOrComma) break;
        if (c == '-') {
          negative = true;
          state = State::Sign;
        } else if (c == ';') {
          return HPGL_SEMICOLON;
        } else if (c == 'P') {
          state = State::P;
        } else if (c == 'S') {
          state = State::S;
        } else if (c == 'I') {
          state = State::I;
        } else if (c == 'D') {
          state = State::D;
        } else if (IsDigit(c)) {
          magnitude = c - '0';
          state = digits();
        } else {
          state = State::SkipUnknown;
        }
        break;
      case State::P:
        if (blankOrComma) break;
        value = c == 'A' ? HPGL_PA : c == 'D' ? HPGL_PD : c == 'R' ? HPGL_PR : c == 'U' ? HPGL_PU : 0;
        if (value != 0) return HPGL_COMMAND;
        state = State::SkipUnknown;
        break;
      case State::S:
      case State::I:
      case State::D:
        if (blankOrComma) break;
        if (state == State::S && c == 'P') {
          value = HPGL_SP;
          return HPGL_COMMAND;
        }
        if (state == State::I && c == 'N') {
          value = HPGL_IN;
          return HPGL_COMMAND;
        }
        if (state == State::D && c == 'F') {
          value = HPGL_DF;
          return HPGL_COMMAND;
        }
        state = State::SkipUnknown;
        break;
      case State::Sign:
        if (c == ' ') break;
        if (IsDigit(c)) {
          magnitude = c - '0';
          state = digits();
        } else {
          state = State::SkipNumber;
        }
        break;
      case State::Number:
        if (blankOrComma) return number(HPGL_NUMBER);
        if (c == ';') return number(HPGL_NUMBER_END);
        if (IsDigit(c)) {
          magnitude = magnitude * 10 + (c - '0');
          // A digit run beyond the 32-bit range is a malformed number, not a wrapped one.
          if (magnitude > largest + (negative ? 1 : 0)) state = State::SkipNumber;
        } else {
          state = State::SkipNumber;
        }
        break;
      case State::SkipUnknown:
        if (c == ';') return HPGL_UNKNOWN;
        break;
      case State::SkipNumber:
        if (c == ';') return HPGL_SYNTAX_ERROR;
        break;
    }
  }
  return HPGL_END;
}

std::unique_ptr<CShapeList> CHpglReader::ImportHpgl(int& skipped) {
  auto list = std::make_unique<CShapeList>();
  Import(skipped, *list, ADD_NO_PARENT);
  return list;
}

void CHpglReader::ImportHpgl(int& skipped, CShapeList& target) { Import(skipped, target, 0); }

void CHpglReader::Import(int& skipped, CShapeList& list, int addFlags) {
  struct Point {
    int64_t x = 0, y = 0;
  };
  bool penDown = false;
  bool relative = false;
  bool penSelect = false;  // the last command was SP: its numbers are a pen, not a position
  bool expectX = true;
  Point current, previous, currentBackup, previousBackup;
  // The open pen-down run: its polyline and its points, handed over together when it ends so
  // the polyline fits its box once per run instead of once per point.
  CmyPolyline* run = nullptr;
  CArray<CDPoint> runPoints;
  const auto endRun = [&] {
    if (run != nullptr && runPoints.size() > 2) run->ReplacePoints(runPoints);
    run = nullptr;
    runPoints.clear();
  };
  const auto toPoint = [](const Point& p) { return CDPoint(static_cast<double>(p.x), static_cast<double>(p.y)); };

  for (;;) {
    int32_t v = 0;
    const HpglToken token = NextHpglToken(v);
    switch (token) {
      case HPGL_END:
        endRun();
        return;
      case HPGL_SYNTAX_ERROR:
      case HPGL_UNKNOWN:
        // A pair cut by the skipped command is dropped whole.
        if (!expectX) {
          current = currentBackup;
          previous = previousBackup;
          expectX = true;
        }
        ++skipped;
        break;
      case HPGL_COMMAND:
        penSelect = false;
        switch (v) {
          case HPGL_PD:
            penDown = true;
            break;
          case HPGL_PU:
            penDown = false;
            break;
          case HPGL_PA:
          case HPGL_IN:
          case HPGL_DF:
            relative = false;
            break;
          case HPGL_PR:
            relative = true;
            break;
          case HPGL_SP:
            penSelect = true;
            break;
          default:
            break;
        }
        break;
      case HPGL_NUMBER:
      case HPGL_NUMBER_END:
        if (penSelect) break;
        if (expectX) {
          previousBackup = previous;
          currentBackup = current;
          previous = current;
          current.x = relative ? SaturatingAdd(current.x, v) : v;
          expectX = false;
          break;
        }
        current.y = relative ? SaturatingAdd(current.y, v) : v;
        expectX = true;
        if (!penDown) {
          endRun();
        } else if (run != nullptr) {
          runPoints.push_back(toPoint(current));
        } else {
          auto polyline = std::make_unique<CmyPolyline>();
          polyline->SetRectPts(toPoint(previous), toPoint(current));
          polyline->Select(TRUE);
          run = polyline.get();
          if (list.AddTail(std::move(polyline), addFlags) != 0) run = nullptr;
          runPoints.clear();
          runPoints.push_back(toPoint(previous));
          runPoints.push_back(toPoint(current));
        }
        break;
      case HPGL_SEMICOLON:
        break;
    }
  }
}

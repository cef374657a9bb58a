// What the array-placement dialog keeps between its uses: the document holds one, so the values
// the user typed come back the next time, also after File > New or Open.
#pragma once

#include <cstdint>

struct ArrayDlgSettings {
  enum Mode : int32_t { MODE_LINEAR = 0, MODE_CIRCULAR = 1 };
  enum AngleMode : int32_t { ANGLE_STEP = 0, ANGLE_TOTAL = 1 };

  int32_t m_unitIndex = 0;  // 0 mm, 1 inch
  int32_t m_mode = MODE_LINEAR;
  int32_t m_xOn = 1;
  int32_t m_yOn = 0;
  double m_xDistanceMm = 20;
  double m_yDistanceMm = 20;
  double m_xDistanceShown = 20;  // in the dialog's unit
  int32_t m_xCount = 4;
  double m_yDistanceShown = 20;
  int32_t m_yCount = 1;
  int32_t m_circularCount = 4;
  double m_angleStep = 30;    // degrees
  double m_totalAngle = 180;  // degrees
  int32_t m_angleMode = ANGLE_STEP;

  friend bool operator==(const ArrayDlgSettings&, const ArrayDlgSettings&) = default;
};

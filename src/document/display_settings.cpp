/*
 * Hands out the stored millimetre values as 1/100 mm and moves the settings block through an
 * archive in one fixed field order. Storing and loading must list the same fields in the same
 * sequence, since the record carries no field tags.
 */
#include "document/display_settings.h"

#include "platform/archive.h"

BOOL DisplaySettings::SetSnap(BOOL on) {
  const BOOL previous = m_data.m_snapOn;
  m_data.m_snapOn = on;
  return previous;
}

double DisplaySettings::GetGridPitchX() const {
  // Only the x pitch has this fallback; the y pitch is passed on as stored.
  return m_data.m_gridPitchX == 0 ? 100.0 : m_data.m_gridPitchX * 100;
}

double DisplaySettings::GetGridPitchY() const { return m_data.m_gridPitchY * 100; }

// With grid-as-snap set, a grid pitch of 0 gives 0 here: the stored pitch is read directly,
// without the fallback of GetGridPitchX.
double DisplaySettings::GetSnapPitchX() const {
  return (m_data.m_gridIsSnap ? m_data.m_gridPitchX : m_data.m_snapPitchX) * 100;
}

double DisplaySettings::GetSnapPitchY() const {
  return (m_data.m_gridIsSnap ? m_data.m_gridPitchY : m_data.m_snapPitchY) * 100;
}

void DisplaySettings::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const DisplayData& d = m_data;
    ar << m_version << d.m_showGrid << d.m_gridPitchX << d.m_gridPitchY << d.m_snapOn << d.m_gridIsSnap
       << d.m_snapPitchX << d.m_snapPitchY;
    // The record has the flags before the colour, unlike the block.
    ar << d.m_flags << d.m_color;
    ar << d.m_gridOriginX << d.m_gridOriginY << d.m_minGridPixels;
    for (double v : d.m_spareDoubles) ar << v;
    for (int32_t v : d.m_spareInts) ar << v;
    return;
  }
  int32_t version;
  DisplayData d;
  ar >> version >> d.m_showGrid >> d.m_gridPitchX >> d.m_gridPitchY >> d.m_snapOn >> d.m_gridIsSnap >> d.m_snapPitchX >>
      d.m_snapPitchY;
  ar >> d.m_flags >> d.m_color;
  ar >> d.m_gridOriginX >> d.m_gridOriginY >> d.m_minGridPixels;
  for (double& v : d.m_spareDoubles) ar >> v;
  for (int32_t& v : d.m_spareInts) ar >> v;
  // Version and block are committed together after the last value, so an exception from an earlier
  // extraction leaves both as they were.
  m_version = version;
  m_data = d;
}

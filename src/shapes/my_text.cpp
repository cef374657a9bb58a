// The text's identity, defaults, copies, record and contour starts.
#include "shapes/my_text.h"

#include <algorithm>
#include <cstring>

#include "core/shape_arena.h"
#include "platform/glyph_source.h"

CmyText::CmyText() {
  m_mode = int32_t{MT_ENGRAVING} | MODE_DIR_LEFT | MODE_USE_TOOL_DIAMETER | MODE_FROM_TOOL_TABLE;
  m_protection |= PROTECT_GROUP_RESIZE;
  m_paramA = 0;
  m_paramB = 0;
  m_height = 0;
  m_point1 = CDPoint(0.0, 0.0);
  m_point2 = CDPoint(0.0, 0.0);
  m_toolIndex = 6;
  // Every new text starts from the same cold values, held in one block.
  static CShapeColdRef newTextCold;
  CShapeCold cold;
  cold.m_userBytes[0] = TEXT_LEFT;
  cold.m_userBytes[1] = TEXT_TOP;
  cold.m_userInts[0] = 105;
  cold.m_userInts[1] = 105;
  SetColdSharing(cold, newTextCold);
  m_name = "Text";
}

CmyText& CmyText::CopyFrom(const CmyText& other) {
  CShape::CopyFrom(other);
  m_points = other.m_points;
  m_pointTypes = other.m_pointTypes;
  m_closeAfter = other.m_closeAfter;
  return *this;
}

bool CmyText::OwnMembersFreeNothing() const {
  return m_points.capacity() == 0 && m_pointTypes.capacity() == 0 && m_closeAfter.capacity() == 0;
}

const CRuntimeClass* CmyText::GetRuntimeClass() const { return RuntimeClassOf<CmyText>(); }

std::string CmyText::GetClassName() const { return kClassName; }

int CmyText::GetType() const { return kType; }

CShape* CmyText::Clone() const { return new CmyText(*this); }

CShape* CmyText::CloneIn(CShapeArena& arena) const { return arena.Place(*this); }

BOOL CmyText::IsOpenPath() const { return FALSE; }

void CmyText::Serialize(CArchive& ar) {
  SerializeHeader(ar);
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(m_points.size());
    for (const CDPoint& p : m_points) ar << p.x << p.y;
    for (size_t i = 0; i < m_points.size(); ++i) ar << (i < m_pointTypes.size() ? m_pointTypes[i] : BYTE{PT_LINETO});
    return;
  }
  FreePoints();
  const int32_t count = ar.ReadInt32();
  // Each vertex takes two doubles and its type byte; a count the rest cannot hold is no record.
  constexpr size_t kVertexBytes = 2 * sizeof(double) + 1;
  if (count < 0 || static_cast<uint64_t>(count) > ar.Remaining() / kVertexBytes) ar.ThrowBadFormat();
  m_points.resize(static_cast<size_t>(count));
  for (CDPoint& p : m_points) {
    p.x = ar.ReadDouble();
    p.y = ar.ReadDouble();
  }
  m_pointTypes.resize(static_cast<size_t>(count));
  for (BYTE& t : m_pointTypes) ar >> t;
  UpdateClosings();
  InvalidateCache();
  SaveState();
}

void CmyText::UpdateClosings() {
  m_closeAfter.clear();
  const size_t n = std::min(m_points.size(), m_pointTypes.size());
  const BYTE* types = m_pointTypes.data();
  size_t start = 0;
  while (start < n) {
    // The contour runs to the vertex before the next start.
    const void* next = n > start + 1 ? std::memchr(types + start + 1, PT_MOVETO, n - start - 1) : nullptr;
    const size_t end = next != nullptr ? static_cast<size_t>(static_cast<const BYTE*>(next) - types) : n;
    const size_t last = end - 1;
    // The close-figure bit asks for the edge back to the contour's start: a contour that does not
    // end there gets it in the outline, so nothing of it goes undrawn or unmachined.
    if (last > start && (types[last] & PT_CLOSEFIGURE) != 0 && !(m_points[last] == m_points[start]))
      m_closeAfter.push_back(static_cast<int>(last));
    start = end;
  }
}

BOOL CmyText::IsGlyphBreak(int index) const {
  if (index < 0) return FALSE;
  // Outline index to vertex index: each closing point inserted before it shifts it by one.
  size_t vertex = static_cast<size_t>(index);
  for (int after : m_closeAfter) {
    const size_t closing = static_cast<size_t>(after) + 1;  // its outline index, shifted below
    if (vertex < closing) break;
    if (vertex == closing) return FALSE;  // the repeated start point
    --vertex;
  }
  return vertex < m_points.size() && vertex < m_pointTypes.size() && m_pointTypes[vertex] == PT_MOVETO ? TRUE : FALSE;
}

// The rectangle's identity, record and outline.
#include "shapes/my_rect.h"

#include "core/shape_arena.h"
#include "core/tool.h"
#include "shapes/rect_geometry.h"

CmyRect::CmyRect() {
  m_mode = int32_t{MT_THRU_HOLE} | MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE;
  m_paramA = 150;
  m_paramB = 150;
  m_name = "Rectangle";
}

const CRuntimeClass* CmyRect::GetRuntimeClass() const { return RuntimeClassOf<CmyRect>(); }

void CmyRect::Serialize(CArchive& ar) {
  SerializeHeader(ar);  // any version reads the same record
  // The saved state is not read separately here, so SaveState must run after the header has filled
  // the attributes.
  if (ar.IsLoading()) SaveState();
}

std::string CmyRect::GetClassName() const { return kClassName; }

int CmyRect::GetType() const { return kType; }

CShape* CmyRect::Clone() const { return new CmyRect(*this); }

CShape* CmyRect::CloneIn(CShapeArena& arena) const { return arena.Place(*this); }

CDRect CmyRect::BoxEdges() const {
  CDRect box;
  box.left = GetLeft();
  box.top = GetTop();
  box.right = GetRight();
  box.bottom = GetBottom();
  return box;
}

// GetType is virtual, so a derived kind such as the ellipse fails the first test although it
// inherits this method and GetOutline.
bool CmyRect::SlantsApply() const { return GetType() == SHAPE_RECT && MachiningTypeOf(m_mode) != MT_CAVITY; }

int CmyRect::GetOutline(CArray<CDPoint>& out, BOOL world, double inflate) const {
  RectOutlineInput in;
  in.box = BoxEdges();
  in.radiusX = GetParamA();
  in.radiusY = GetParamB();
  in.slantA = GetSlantA();
  in.slantB = GetSlantB();
  in.slantsApply = SlantsApply();
  // The tool radius is scaled by 100 into the units of the box, so 3 becomes 300.
  in.toolRadius = GetToolRadius() * 100;
  in.outsideBit = (m_mode & MT_OUTSIDE) != 0;
  in.inflate = inflate;
  BuildRectOutline(out, in);
  // The outline is built in the unrotated box and mapped last; without world the points stay in
  // box coordinates.
  if (world) TransformPoints(out, this);
  return static_cast<int>(out.size());
}

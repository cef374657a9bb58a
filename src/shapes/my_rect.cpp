// The rectangle's identity, record and outline.
#include "shapes/my_rect.h"

#include "core/shape_arena.h"
#include "core/tool.h"
#include "shapes/rect_geometry.h"

namespace {

constexpr int32_t kRecordVersion = 1;

CShape* CreateRect() { return new CmyRect; }

const CRuntimeClass kRectClass = {"CmyRect", &CreateRect};

}  // namespace

CmyRect::CmyRect() {
  m_mode = int32_t{MT_THRU_HOLE} | MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE;
  m_paramA = 150;
  m_paramB = 150;
  m_name = "Rectangle";
}

const CRuntimeClass* CmyRect::GetRuntimeClass() const { return &kRectClass; }

void CmyRect::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(SHAPE_RECT) << kRecordVersion;
  } else {
    int32_t version = 0;
    ar >> version;  // any version reads the same record
  }
  SerializeShapeRecord(ar);
  if (ar.IsLoading()) SaveState();
}

std::string CmyRect::GetClassName() const { return "CmyRect"; }

int CmyRect::GetType() const { return SHAPE_RECT; }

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

bool CmyRect::SlantsApply() const { return GetType() == SHAPE_RECT && MachiningTypeOf(m_mode) != MT_CAVITY; }

int CmyRect::GetOutline(CArray<CDPoint>& out, BOOL world, double inflate) const {
  RectOutlineInput in;
  in.box = BoxEdges();
  in.radiusX = GetParamA();
  in.radiusY = GetParamB();
  in.slantA = GetSlantA();
  in.slantB = GetSlantB();
  in.slantsApply = SlantsApply();
  in.toolRadius = GetToolRadius() * 100;
  in.outsideBit = (m_mode & MT_OUTSIDE) != 0;
  in.inflate = inflate;
  BuildRectOutline(out, in);
  if (world) TransformPoints(out, this);
  return static_cast<int>(out.size());
}

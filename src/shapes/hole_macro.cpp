// The hole macro's identity, record, description, rings, automatic tool, outline, estimate and
// take-over of edits.
#include "shapes/hole_macro.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/shape_arena.h"
#include "core/tool.h"
#include "core/units.h"
#include "shapes/my_ellipse.h"
#include "shapes/rect_geometry.h"

namespace {

// Far more rings than any panel's thickness needs at the depth step (a cone of 150 mm); a
// description from a file may ask for any number.
constexpr int kMaxRingSteps = 1000;

// The ring count n of a countersink: (A - Bs) / step + 1, truncated, at least 1.
int RingSteps(double total, double sink, double step) {
  // With total 3, sink 1.25 and step 0.5 this is 1.75 / 0.5 + 1 = 4.5, cut to 4 below.
  const double q = (total - sink) / step + 1;
  // Written as a negation so that NaN also gives 1. Rebuild divides by the result, so it must not
  // be 0, even when the sink is deeper than the total.
  if (!(q >= 1)) return 1;
  // Tested before the cast, because converting a double too large for int is undefined; infinity
  // ends here too.
  if (q >= kMaxRingSteps) return kMaxRingSteps;
  return static_cast<int>(q);
}

}  // namespace

// Sets only the defaults and makes no rings; those come from Rebuild, which also replaces the tool
// index set here by the automatic choice.
CHoleMacro::CHoleMacro() {
  m_fillAlpha = 200;
  m_lineAlpha = 255;
  m_protection |= PROTECT_WIDTH | PROTECT_HEIGHT | PROTECT_GROUP_RESIZE | PROTECT_UNGROUP;
  m_mode = int32_t{MT_CAVITY} | MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE;
  m_name = "HoleMacro";
  m_treeFlags = TREE_LEAF;
  m_toolIndex = 5;
}

CHoleMacro::CHoleMacro(const CHoleMacro& other) : CShapeList(other) { CopyDescription(other); }

CHoleMacro::CHoleMacro(const CHoleMacro& other, NoMembers) : CShapeList(other, NoMembers{}) { CopyDescription(other); }

// Both copy constructors and CopyFrom go through here, so a new description field needs a line
// here, and one in each branch of Serialize, or copies and files lose it.
void CHoleMacro::CopyDescription(const CHoleMacro& other) {
  m_holeDiameter = other.m_holeDiameter;
  m_drillDiameter = other.m_drillDiameter;
  m_coneDiameter = other.m_coneDiameter;
  m_totalDepth = other.m_totalDepth;
  m_sinkDepth = other.m_sinkDepth;
  m_kind = other.m_kind;
  m_countersinkTable = other.m_countersinkTable;
  m_countersinkRow = other.m_countersinkRow;
  m_threadTable = other.m_threadTable;
  m_threadRow = other.m_threadRow;
}

CHoleMacro& CHoleMacro::CopyFrom(const CHoleMacro& other) {
  if (&other == this) return *this;
  CShapeList::CopyFrom(other);
  CopyDescription(other);
  return *this;
}

const CRuntimeClass* CHoleMacro::GetRuntimeClass() const { return RuntimeClassOf<CHoleMacro>(); }

void CHoleMacro::Serialize(CArchive& ar) {
  // The list's record, with its reader: a ring of an unknown tag fails the whole read.
  CShapeList::Serialize(ar);
  // The description follows the list's record without a tag or count of its own. The order of the
  // fields is the file format, and the loading branch must read them in exactly this order.
  if (ar.IsStoring()) {
    ar << m_drillDiameter << m_coneDiameter << m_holeDiameter << m_totalDepth << m_sinkDepth;
    ar << m_kind << m_countersinkTable << m_countersinkRow << m_threadTable << m_threadRow;
    return;
  }
  ar >> m_drillDiameter >> m_coneDiameter >> m_holeDiameter >> m_totalDepth >> m_sinkDepth;
  ar >> m_kind >> m_countersinkTable >> m_countersinkRow >> m_threadTable >> m_threadRow;
  // Comes last, when the rings and the whole description have been read.
  SaveState();
}

std::string CHoleMacro::GetClassName() const { return kClassName; }

CShape* CHoleMacro::Clone() const { return new CHoleMacro(*this); }

CShape* CHoleMacro::CloneIn(CShapeArena& arena) const { return CloneMembersIn(arena.PlaceEmptyList(*this), arena); }

int CHoleMacro::GetType() const { return kType; }

// Although built on a list, the macro reports itself as a single shape; the leaf flag and the
// ungroup lock set in the constructor fit this.
BOOL CHoleMacro::IsGroup() const { return FALSE; }

HTREEITEM CHoleMacro::AddToTree(CTreeCtrl* tree, HTREEITEM parent) { return CShape::AddToTree(tree, parent); }

CDRect CHoleMacro::GetBoundRect(int) { return CShape::GetBoundRect(0); }

int CHoleMacro::GetToolPath(CArray<CDPoint>&, double, const CArray<CDPoint>&, double, int) { return 0; }

// Puts the macro's own dimensions into the form of a table row, so Rebuild can treat both
// countersink kinds alike. Fields not set here stay zero.
CountersinkRow CHoleMacro::GetParametricRow() const {
  CountersinkRow row{};
  row.nominal = m_holeDiameter;
  row.throughHole = m_drillDiameter;
  row.cone = m_coneDiameter;
  row.totalDepth = m_totalDepth;
  row.sinkDepth = m_sinkDepth;
  return row;
}

// The result is in millimetres, while the box is in 1/100 mm: a plain hole with a box 800 wide has
// radius 4. The table lookups here are used without a null test, unlike those in Rebuild, which
// can find no row and stop.
double CHoleMacro::GetHoleRadius() const {
  switch (m_kind) {
    case HOLE_THREAD:
      return ThreadRowOrFirst(m_threadTable, m_threadRow).nominal / 2;
    case HOLE_STANDARD_COUNTERSINK:
      return CountersinkRowOrFirst(m_countersinkTable, m_countersinkRow).throughHole / 2;
    case HOLE_PARAMETRIC_COUNTERSINK:
      return m_drillDiameter / 2;
    default:
      return GetWidth() / 100 / 2;
  }
}

// Later fits overwrite earlier ones, so the table's order decides: with end mills of 2, 3 and 6 mm
// and a radius of 2.5, the 3 replaces the 2 and the 6 is passed over, being wider than 5.
double CHoleMacro::GetAutoTool(int& index) const {
  // Index 0 is also the answer when nothing fits. A returned diameter of 0 tells that case from a
  // fit in slot 0, as tools of diameter 0 are skipped.
  index = 0;
  if (g_toolTable == nullptr) return 0;
  const double r = GetHoleRadius();
  double diameter = 0;
  for (size_t i = 0; i < g_toolTable->size(); ++i) {
    const CTool& t = (*g_toolTable)[i];
    if (t.GetType() != TOOLTYPE_END_MILL || t.GetDiameter() == 0 || !(t.GetDiameter() <= 2 * r)) continue;
    index = static_cast<int>(i);
    diameter = t.GetDiameter();
  }
  return diameter;
}

// The rings hold their own tool index, so it is passed on to each to keep them in step with the
// macro.
void CHoleMacro::SetTool(int index) {
  CShape::SetTool(index);
  for (CShape* c = GetHead(); c != nullptr; c = c->NextSibling()) c->SetTool(index);
}

// Replaces all rings by new ones made from the box, the kind and the description. An unknown kind,
// or a step that is not positive or is NaN, leaves the present rings alone.
void CHoleMacro::Rebuild(double step) {
  if (m_kind < HOLE_NORMAL || m_kind > HOLE_PARAMETRIC_COUNTERSINK || !(step > 0)) return;
  const double l = GetLeft(), r = GetRight(), b = GetBottom(), t = GetTop();
  if (m_kind == HOLE_STANDARD_COUNTERSINK || m_kind == HOLE_PARAMETRIC_COUNTERSINK) {
    CountersinkRow row = GetParametricRow();
    if (m_kind == HOLE_STANDARD_COUNTERSINK) {
      const CountersinkRow* found = FindCountersinkRow(m_countersinkTable, m_countersinkRow);
      // Leaves before DeleteChildren, so an unknown table row keeps the old rings instead of
      // emptying the macro.
      if (found == nullptr) return;
      row = *found;
    }
    // Diameters go to 1/100 mm, the unit of the box; the depths stay as they are.
    const double d1 = row.throughHole * 100, d2 = row.cone * 100;
    const double total = row.totalDepth, sink = row.sinkDepth;
    DeleteChildren();
    const int n = RingSteps(total, sink, step);
    double previous = 0;
    CShape* ring = nullptr;
    // Runs to n inclusive, so it makes n + 1 rings, from the box edge inwards. For hole 4, cone 8,
    // total 3, sink 1 and step 0.5, n is 5: the insets are 0, 40, 80, 120, 160 and 200, and the
    // depths 1.4, 1.8, 2.2, 2.6 and 3.0, the last ring's being replaced after the loop.
    for (int i = 0; i <= n; ++i) {
      const double inset = i * (d2 - d1) / n / 2;
      auto e = std::make_unique<CmyEllipse>();
      e->SetRectXYXY(l + inset, t - inset, r - inset, b + inset);
      e->EditCold().m_userDoubles[0] = -previous;
      const double depth = sink + (i + 1) * (total - sink) / n;
      const int steps = RoundToInt((depth - e->Cold().m_userDoubles[0]) / step);
      e->m_passes = steps >= 3 ? steps - 1 : 1;
      previous = depth;
      e->SetDepth(depth);
      e->m_mode = m_mode;
      // The plain pointer is taken before the move hands ownership to the list; it serves to reach
      // the last ring after the loop.
      ring = e.get();
      AddTail(std::move(e), 0);
    }
    // The innermost ring is the drill: through the material.
    ring->SetDepth(0);
    // As n is at least 1, the loop has run and ring is set. The drill takes the macro's own pass
    // count in place of the one worked out from its ring depth.
    ring->m_passes = m_passes;
  } else {
    if (m_kind == HOLE_THREAD && FindThreadRow(m_threadTable, m_threadRow) == nullptr) return;
    DeleteChildren();
    auto e = std::make_unique<CmyEllipse>();
    e->SetRectFromCDRect(CShape::GetRect());
    e->SetDepth(0);
    e->m_mode = m_mode;
    e->m_passes = m_passes;
    AddTail(std::move(e), 0);
  }
  // Must follow the making of the rings, since SetTool reaches only those already in the list.
  int index = 0;
  GetAutoTool(index);
  SetTool(index);
  InvalidateCache();
}

int CHoleMacro::GetOutline(CArray<CDPoint>& out, BOOL world, double grow) const {
  out.clear();
  const double w = GetWidth(), h = GetHeight();
  if (!std::isfinite(w) || !std::isfinite(h)) return 0;
  const double rx = w / 2 + grow, ry = h / 2 + grow;
  const double cx = GetLeft() + w / 2, cy = GetBottom() + h / 2;
  const double hole = GetHoleRadius() * 100;
  // Points per quarter turn, growing with the size: a box of 6000 by 6000 gives 12000 / 300 + 1 =
  // 41, while one of 800 by 800 gives 6 and is raised to 10.
  int n = RoundToInt(2 * (w / 2 + h / 2)) / 300 + 1;
  n = std::clamp(n, 10, kMaxArcPoints / 4);
  out.reserve(static_cast<size_t>(8 * n));
  // Two closed curves go into one array, the box's ellipse and then the hole's circle; grow widens
  // only the first.
  for (const double radiusX : {rx, hole}) {
    const double radiusY = radiusX == rx ? ry : hole;
    // Four quarters of -90 degrees each, starting at the top, so each curve runs clockwise.
    for (const double start : {90.0, 0.0, -90.0, 180.0}) {
      CDRect unused = BuildEllipsePoints(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radiusX),
                                         static_cast<float>(radiusY), static_cast<float>(start), -90.0f, n, &out,
                                         nullptr, out.size());
      (void)unused;
    }
  }
  if (world && TransformPoints(out, this) != 0) ReversePoints(out);
  return static_cast<int>(out.size());
}

double CHoleMacro::GetMachiningTime(CArray<CTool>* tools, double thickness, int spare) {
  // These kinds leave the estimate to the list; only a plain hole is worked out below.
  if (m_kind >= HOLE_THREAD && m_kind <= HOLE_PARAMETRIC_COUNTERSINK)
    return CShapeList::GetMachiningTime(tools, thickness, spare);
  // A plain hole: one through hole along the first ring.
  const CTool* tool = m_toolIndex > 0 ? GetToolAt(tools, m_toolIndex) : nullptr;
  // 0.1 is the fixed share of the estimate, returned alone wherever a number needed for the rest
  // is lacking.
  if (tool == nullptr) return 0.1;
  if (thickness == 0) return 0;
  // The start level is negative downwards: with thickness 3 and a level of -4, the cut would begin
  // below the material.
  if (-thickness > Cold().m_userDoubles[0]) return 0.1;
  if (GetHead() == nullptr) return 0.1;
  const double length = GetHead()->GetPathLength();
  if (length == 0) return 0.1;
  const DefaultToolSpec* feeds = GetEstimateTool(m_toolIndex);
  if (feeds == nullptr) return 0.1;
  int passes = m_passes;
  // A tool without a depth per pass gives no pass count of its own.
  if ((m_mode & MODE_FROM_TOOL_TABLE) != 0 && tool->m_passDepth > 0) passes = RoundToInt(thickness / tool->m_passDepth);
  // Rounding can give 0, as with thickness 0.4 and a pass depth of 1; one pass is the least.
  passes = std::max(passes, 1);
  // Each pass counts the ring's length and the full thickness. With 2 passes, length 25 at feed 10
  // and thickness 3 at feed 5: 2 * (2.5 + 0.6) * 1.15 + 0.1 = 7.23.
  return passes * (length / feeds->feedXY + thickness / feeds->feedZ) * 1.15 + 0.1;
}

// Takes over the description fields that differ between old and edited, so the macro keeps its own
// values for the others.
void CHoleMacro::ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry) {
  CShape::ApplyChanges(old, edited, geometry);
  const auto* o = dynamic_cast<const CHoleMacro*>(&old);
  const auto* e = dynamic_cast<const CHoleMacro*>(&edited);
  // An edited shape of another class has no description to take; the common shape fields are
  // already merged by then.
  if (e == nullptr) return;
  InvalidateCache();
  if (old.m_width != edited.m_width) {
    // The constructor locks width and height, so the locks are lifted for this one write and put
    // back with the token.
    const int token = SuspendProtection();
    SetWidth(edited.m_width, FALSE);
    ResumeProtection(token);
  }
  if (old.m_height != edited.m_height) {
    const int token = SuspendProtection();
    SetHeight(edited.m_height, FALSE);
    ResumeProtection(token);
  }
  // An old copy of another kind counts as differing in everything.
  const auto differs = [o]<class T>(T CHoleMacro::*field, const CHoleMacro& ed) {
    return o == nullptr || o->*field != ed.*field;
  };
  if (differs(&CHoleMacro::m_countersinkTable, *e)) m_countersinkTable = e->m_countersinkTable;
  if (differs(&CHoleMacro::m_countersinkRow, *e)) m_countersinkRow = e->m_countersinkRow;
  if (differs(&CHoleMacro::m_threadTable, *e)) m_threadTable = e->m_threadTable;
  if (differs(&CHoleMacro::m_threadRow, *e)) m_threadRow = e->m_threadRow;
  // Must be asked before m_kind is assigned. With the kind unchanged, dimensions are merged one by
  // one; with a new kind they are taken as a set, so no leftover of the old kind mixes in.
  if (!differs(&CHoleMacro::m_kind, *e)) {
    if (e->m_kind == HOLE_PARAMETRIC_COUNTERSINK) {
      if (differs(&CHoleMacro::m_drillDiameter, *e)) m_drillDiameter = e->m_drillDiameter;
      if (differs(&CHoleMacro::m_coneDiameter, *e)) m_coneDiameter = e->m_coneDiameter;
      if (differs(&CHoleMacro::m_totalDepth, *e)) m_totalDepth = e->m_totalDepth;
      if (differs(&CHoleMacro::m_sinkDepth, *e)) m_sinkDepth = e->m_sinkDepth;
    }
    if (differs(&CHoleMacro::m_holeDiameter, *e)) m_holeDiameter = e->m_holeDiameter;
  } else {
    m_drillDiameter = e->m_drillDiameter;
    m_coneDiameter = e->m_coneDiameter;
    m_totalDepth = e->m_totalDepth;
    m_sinkDepth = e->m_sinkDepth;
    m_holeDiameter = e->m_holeDiameter;
    m_kind = e->m_kind;
  }
  // Comes after the box and the description are final, as the rings are made from both; it runs
  // even when nothing differed.
  Rebuild(kHoleRingStep);
}

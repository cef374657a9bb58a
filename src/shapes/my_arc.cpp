// The arc's identity, outline, ends, paths, bounds, direction and status text.
#include "shapes/my_arc.h"

#include <cmath>

#include "core/shape_arena.h"
#include "core/units.h"
#include "platform/numbers.h"

CmyArc::CmyArc() {
  m_startAngle = 0;
  m_sweep = 360;
  // The mode is assigned as a whole, so no bit of the ellipse's defaults survives.
  m_mode = int32_t{MT_ENGRAVING} | MODE_DIR_LEFT | MODE_USE_TOOL_DIAMETER | MODE_FROM_TOOL_TABLE;
  m_name = "Arc";
  m_toolIndex = 7;
}

const CRuntimeClass* CmyArc::GetRuntimeClass() const { return RuntimeClassOf<CmyArc>(); }

std::string CmyArc::GetClassName() const { return kClassName; }

int CmyArc::GetType() const { return kType; }

CShape* CmyArc::Clone() const { return new CmyArc(*this); }

CShape* CmyArc::CloneIn(CShapeArena& arena) const { return arena.Place(*this); }

// This holds for a sweep of 360 too, where both ends meet: the arc is still machined as an open
// path.
BOOL CmyArc::IsOpenPath() const { return TRUE; }

BOOL CmyArc::IsLineLike() const { return TRUE; }

int CmyArc::GetOutline(CArray<CDPoint>& out, BOOL world, double grow) const {
  const double cx = (GetLeft() + GetRight()) / 2, cy = (GetTop() + GetBottom()) / 2;
  const double rx = GetParamA() + grow, ry = GetParamB() + grow;
  // A sweep of 90 gives 45 steps and 46 points, a full turn 181. The sign of the sweep doesn't
  // matter for the count.
  int n = RoundToInt(std::fabs(m_sweep) / 2) + 1;
  // A very small sweep would round to a single point, and a path needs two ends.
  if (n < 2) n = 2;
  out.resize(static_cast<size_t>(n));
  // An arc of no radius gives its centre alone: the list keeps only the points built.
  int built = 0;
  BuildEllipsePoints(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(rx), static_cast<float>(ry),
                     static_cast<float>(m_startAngle), static_cast<float>(m_sweep), n, &out, &built);
  out.resize(static_cast<size_t>(built));
  if (world) TransformPoints(out, this);
  return static_cast<int>(out.size());
}

// One mirrored axis gives a product of -1 and swaps the ends; two mirrored axes cancel out and
// keep the order. GetEndPoint must make the opposite choice from the same test.
CDPoint CmyArc::GetStartPoint() const {
  // The world outline of an arc mirrored in one axis is reversed (TransformPoints); its groups'
  // mirroring is the group's to account for.
  return SignX() * SignY() == -1 ? GetArcEndPoint(TRUE) : GetArcStartPoint(TRUE);
}

CDPoint CmyArc::GetEndPoint() const { return SignX() * SignY() == -1 ? GetArcStartPoint(TRUE) : GetArcEndPoint(TRUE); }

// The bit 2 is set whatever the caller passes, so callers can't switch it off for an arc.
CDRect CmyArc::GetBoundRect(int flags) { return CShape::GetBoundRect(flags | 2); }

// The base is named explicitly so that the arc takes the open-path rules and not those of the
// ellipse.
int CmyArc::GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor, int spare) {
  return CShape::GetToolPath(out, radius, outline, factor, spare);
}

int CmyArc::GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double factor) {
  return CShape::GetMilledArea(out, radius, outline, factor);
}

void CmyArc::ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry) {
  CmyEllipse::ApplyChanges(old, edited, geometry);
  // MODE_PIN_ONLY is left as it is on this early return; it is cleared at the end of a full pass.
  if (!geometry || old.GetType() != SHAPE_ARC) return;
  const bool pinOnly = (m_mode & MODE_PIN_ONLY) != 0;
  // The edit is compared with the old shape, not with this one, so a coordinate the user left
  // alone keeps this arc's own value.
  if (old.GetPinX() != edited.GetPinX()) {
    if (pinOnly)
      MovePin(edited.GetPinX(), GetPinY(), 1);
    else
      MoveTo(edited.GetPinX(), GetPinY(), 1);
  }
  // GetPinY and GetPinX are read at the time of each move, so this step starts from the X just set
  // and doesn't undo it.
  if (old.GetPinY() != edited.GetPinY()) {
    if (pinOnly)
      MovePin(GetPinX(), edited.GetPinY(), 1);
    else
      MoveTo(GetPinX(), edited.GetPinY(), 1);
  }
  m_mode &= ~MODE_PIN_ONLY;
}

void CmyArc::ReverseDirection() {
  // The new start is the old end and must be computed before the sweep changes sign: start 30 with
  // sweep 90 becomes start 120 with sweep -90, which ends at 30.
  SetStartAngle(m_startAngle + m_sweep);
  m_sweep = -m_sweep;
  CShape::ReverseDirection();
}

int CmyArc::GetStatusText(std::string& out, int unitWord, int originX, int originY) const {
  const uint32_t unit = static_cast<uint32_t>(unitWord);
  const auto length = [unit](double v) { return InternalLengthText(v, unit); };
  const std::string arc = FormatFixed(RoundDecimals(m_sweep, 2), 2) + " \xB0";
  // The second byte selects the text, so 0x0100 asks for the two ends. They are in the box frame,
  // in the order GetArcEndPoints gives them for a mirrored arc.
  if (((unit >> 8) & 0xFF) == 1) {
    CDPoint ends[2];
    GetArcEndPoints(ends);
    out = "BeginX= " + length(ends[0].x + originX) + "   BeginY= " + length(ends[0].y + originY) +
          "    EndX= " + length(ends[1].x + originX) + "    EndY= " + length(ends[1].y + originY) + "   Arc= " + arc;
  } else {
    // The radius is taken from the width alone, so on an elliptic arc it is the horizontal one.
    out = "Radius= " + length(GetWidth() / 2) + "    Arc angle: " + arc;
  }
  return 1;
}

// The G-code of one object: tool change, approach, one pass per depth step along the tool
// path, returns between passes and the machine commands around it.
#include <cmath>
#include <limits>
#include <utility>

#include "core/gcode.h"
#include "core/shape.h"
#include "core/tool.h"
#include "core/toolpath.h"
#include "core/units.h"

namespace {

constexpr double kSafeZ = 2.0;      // mm above the face: lifts and returns
constexpr double kApproachZ = 0.5;  // mm above the face: the approach before the first pass

// Passes when the depth per pass comes from the tool: whole pass depths, one more when the rest
// exceeds a fifth of one. A pass depth that is no positive number, or so small that the count
// overflows, gives one pass.
int TablePassCount(double depth, double passDepth) {
  if (!(passDepth > 0) || !std::isfinite(passDepth)) return 1;
  const double q = depth / passDepth;
  if (!(q < static_cast<double>(std::numeric_limits<int>::max()))) return 1;
  const double whole = std::trunc(q);
  return static_cast<int>(whole) + (q - whole > 0.2 ? 1 : 0);
}

// The state of the machine while one object is written.
struct Machine {
  Machine(GCodeBlocks& blocks, double lengthDivisor) : b(blocks), lengthDiv(lengthDivisor) {}

  GCodeBlocks& b;
  double lengthDiv;
  double x = 0, y = 0, z = 0;
  double feed = 0;
  bool g01 = false;

  double L(double mm) const { return mm / lengthDiv; }

  void RapidZ(double zOut, const char* note) {
    b.Block().Word("G00 Z", zOut, 3).Text(note).End();
    g01 = false;
  }
  // Feeds down (or up) to zOut with the plunge feed fz.
  void Plunge(double zOut, double fz) {
    b.Block();
    if (!g01) b.Text("G01 ");
    b.Word("Z", zOut, 3);
    if (fz != feed) {
      b.Word(" F", fz, 2);
      feed = fz;
    }
    b.End();
    g01 = true;
    z = zOut;
  }
  void Feed(double f) {
    if (f == feed) return;
    b.Block().Word("F", f, 2).End();
    feed = f;
  }
  // The move to p; false when p is where the tool is. Coordinates count as the same when they
  // are written the same: a difference below the last decimal is no move.
  bool MoveTo(const CDPoint& p, double fxy) {
    nextX.clear();
    nextY.clear();
    AppendFixed(nextX, p.x, 3);
    AppendFixed(nextY, p.y, 3);
    const bool dx = nextX != textX, dy = nextY != textY;
    if (!dx && !dy) return false;
    Feed(fxy);
    b.Block();
    if (dx) b.Text("X").Text(nextX.c_str());
    if (dy) b.Text("Y").Text(nextY.c_str());
    b.End();
    x = p.x;
    y = p.y;
    std::swap(textX, nextX);
    std::swap(textY, nextY);
    return true;
  }
  // The tool is at p.
  void Place(const CDPoint& p) {
    x = p.x;
    y = p.y;
    textX.clear();
    textY.clear();
    AppendFixed(textX, p.x, 3);
    AppendFixed(textY, p.y, 3);
  }

  std::string textX, textY, nextX, nextY;  // the current and the next point as written
};

}  // namespace

int CShape::WriteGCode(std::string& out, int* blockNo, CArray<CTool>* tools, int flags, double thickness,
                       int* currentTool) {
  if (m_toolIndex < 1) return 5;
  if (tools == nullptr) return 4;
  if (static_cast<size_t>(m_toolIndex) >= tools->size()) return 2;

  double depth = GetDepth(TRUE);
  if (depth == 0) {
    if (thickness == 0) {
      out += " (depth=tickness=0 !)\r\n";
      return 6;
    }
    depth = thickness;
  }

  GCodeBlocks b(out, blockNo);
  const GCodeUnit unit = GetGCodeUnit(flags);
  Machine m(b, unit.lengthDivisor);
  const int ncCommands = m_ncCommands;
  const double face = Cold().m_userDoubles[0];

  if (-thickness > face) {
    out += " (The face of this object is deeper as material !)\r\n";
  } else {
    if ((flags & GC_NO_PROLOGUE) == 0) {
      if (ncCommands & NC_STOP_BEFORE)
        b.Block().Text("M00").End();
      else if (ncCommands & NC_SPINDLE_OFF_BEFORE)
        b.Block().Text("M05").End();
      if ((flags & GC_ALWAYS_M06) != 0 || currentTool == nullptr || *currentTool != m_toolIndex) {
        b.Block().Word("T", static_cast<int>(m_toolIndex)).Text(" M06").End();
        if (currentTool) *currentTool = m_toolIndex;
      }
    }

    CArray<CDPoint> path;
    if ((flags & GC_CACHED_PATH) == 0) {
      CArray<CDPoint> outline;
      GetOutline(outline, TRUE, 0);
      if (outline.empty()) return 1;
      const double radius = UsableToolRadius((*tools)[static_cast<size_t>(m_toolIndex)].GetDiameter() / 2 * 100);
      GetToolPath(path, radius, outline, 1.001, 0);
    } else {
      path = m_toolPath;
    }
    if (path.empty()) return 3;
    for (CDPoint& p : path) {
      p.x /= unit.pointDivisor;
      p.y /= unit.pointDivisor;
    }

    const double fxy = m.L(GetFeedXY(g_toolTable));
    const double fz = m.L(GetFeedZ(g_toolTable));
    const int speed = GetSpindleSpeed(g_toolTable);
    b.Block().Word("F", fxy, 2).End();
    b.Block().Word("G00 X", path[0].x, 3).Word("Y", path[0].y, 3).End();
    m.feed = fxy;
    m.Place(path[0]);

    bool spindleOn = false, coolantOn = false;
    if ((flags & GC_NO_PROLOGUE) == 0) {
      b.Block().Text("M07").End();
      coolantOn = true;
      if (ncCommands & NC_SPINDLE_ON_BEFORE) {
        b.Block().Word("M03 S", speed).End();
        spindleOn = true;
      }
      m.RapidZ(m.L(kApproachZ), "");
      m.z = m.L(kApproachZ);
    }

    int passes = m_passes;
    if (thickness != 0 && depth > thickness) {
      passes = RoundToInt(GetPassCount(g_toolTable) * thickness / depth);
      depth = thickness;
    }
    if (UsesToolTable()) {
      const CTool* tool = GetToolAt(g_toolTable, m_toolIndex);
      passes = TablePassCount(depth, tool ? tool->m_passDepth : 0);
    }
    if (passes < 1) passes = 1;
    out += "(loop: ";
    AppendInt(out, passes);
    out += ")\r\n";

    const size_t n = path.size();
    const bool open = std::hypot(path[0].x - path[n - 1].x, path[0].y - path[n - 1].y) >= 0.01;
    bool backwards = false;
    bool written = false;    // some pass was written
    bool lastMoved = false;  // the last written pass moved in x or y
    double lastZ = 0;        // z of the last written pass, 0 before the first
    for (int j = 1; j <= passes; ++j) {
      out += "\r\n(L";
      AppendInt(out, j);
      out += ")\r\n";
      const double zMm = -j * depth / passes;
      if (!(zMm < face)) continue;
      const double z = m.L(zMm);
      if (written && !lastMoved) {
        m.RapidZ(m.L(kSafeZ), " (xy-same)");
        m.RapidZ(lastZ, "");
      }
      m.Plunge(z, fz);

      bool moved = false, flown = false;
      for (size_t k = 0; k < n; ++k) {
        const size_t i = backwards ? n - 1 - k : k;
        const int asked = static_cast<int>(backwards ? i + 1 : i);
        if (i != 0 && !flown && IsGlyphBreak(asked)) {
          out += "  ( Fly to next glyf !)\r\n";
          m.RapidZ(m.L(kSafeZ), " (safe Z-0)");
          flown = true;
        } else if (flown) {
          out += "  ( start next glyf !)\r\n";
          // Rapid down to what the last pass cut (the face before the first), then feed.
          if (z < lastZ) m.RapidZ(lastZ, " (safe Z-4)");
          m.Plunge(z, fz);
          m.Feed(fxy);
          flown = false;
        }
        moved = m.MoveTo(path[i], fxy) || moved;
      }
      written = true;
      lastMoved = moved;
      lastZ = z;

      if (j == passes || !open) continue;
      if (flags & GC_MULTI_DIRECTION) {
        backwards = !backwards;
        continue;
      }
      const bool offOnReturn = (ncCommands & NC_SPINDLE_OFF_ON_RETURN) != 0;
      if ((flags & GC_NO_RETURN) == 0) {
        m.RapidZ(m.L(kSafeZ), " (safe Z-1)");
        if (offOnReturn && spindleOn) b.Block().Text("M05").End();
        if (offOnReturn && coolantOn) b.Block().Text("M09").End();
      }
      b.Block().Word("G00 X", path[0].x, 3).Word("Y", path[0].y, 3).End();
      m.g01 = false;
      m.Place(path[0]);
      if ((flags & GC_NO_RETURN) == 0) {
        if (offOnReturn && spindleOn) b.Block().Word("M03 S", speed).End();
        if (offOnReturn && coolantOn) b.Block().Text("M07").End();
        m.RapidZ(m.z, " (safe Z-2)");
      }
    }
  }

  if ((flags & GC_NO_EPILOGUE) == 0) {
    b.Block().Word("G00 Z", m.L(kSafeZ), 3).Text(" (safe-z)").End();
    if (ncCommands & NC_STOP_AFTER)
      b.Block().Text("M00").End();
    else if (ncCommands & NC_SPINDLE_OFF_AFTER)
      b.Block().Text("M05").End();
    else if (ncCommands & NC_SPINDLE_ON_AFTER)
      b.Block().Word("M03 S", GetSpindleSpeed(g_toolTable)).End();
    if (ncCommands & NC_COOLANT_ON_AFTER)
      b.Block().Text("M07").End();
    else
      b.Block().Text("M09").End();
  }
  return 0;
}

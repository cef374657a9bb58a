// Tool-centre paths, milled areas and machining-time arithmetic as free functions over point
// arrays and plain values. The shapes call these from their path and estimate operations; keeping
// them free of CShape lets every rule be tested on its own.
//
// Conventions: coordinates in 1/100 mm, y up; an offset is signed and positive to the right of
// the direction of travel; `mode` is a shape's mode word (machining type in the low byte, the
// contour side in the second byte).
#pragma once

#include <functional>

#include "core/geometry.h"
#include "core/machining.h"

// The tool radius in 1/100 mm that path code may use: r itself when it is a positive finite
// number, else 0 ("no tool"). A tool record read from a file can carry any double.
double UsableToolRadius(double r);

// Number of groove passes P = 2k + 1 for a groove whose outermost tool-centre line lies D
// (1/100 mm) from the centre line; passes are at most 0.84 mm apart. Returns 0 when D is not
// a finite, non-negative distance or would need an absurd pass count.
int GroovePassCount(double D);

// Tool-centre path of an open outline (N + 1 points) for a tool of radius r and a line width of
// lineWidthMm, planned by the machining type of mode. Appends nothing and returns 0 when there is
// no path; otherwise sizes out to the points written and returns their number.
int BuildOpenToolPath(CArray<CDPoint>& out, const CArray<CDPoint>& outline, double r, double lineWidthMm, int mode);

// Boundary of the band that a tool of radius r sweeps along an open outline: both offset sides
// with the rounded corners at the two ends. Returns the point count (2(N + 1) + 4n), or 0 with out
// left untouched when there is no area.
int BuildOpenMilledArea(CArray<CDPoint>& out, const CArray<CDPoint>& outline, double r, double lineWidthMm, int mode);

// Appends the points of an elliptic arc (BuildEllipsePoints, single precision) and returns the
// index of the first: n points from start over sweep (degrees), exactly one point at the start
// angle when n is 1, the lone centre when both radii are 0.
size_t AppendArcPoints(CArray<CDPoint>& out, double cx, double cy, double rx, double ry, double start, double sweep,
                       int n);

// Appends to out one pass over pts at offset d: exact offsets for two points, otherwise `factor`
// times d at the ends and bisector distances at the inner points.
void AppendOffsetPass(CArray<CDPoint>& out, const CArray<CDPoint>& pts, double d, double factor);

// Offset of a closed outline (last point equal to the first) by d, each vertex moved along its
// bisector by factor * d / |sin(half angle)|. With fitTest set, a point that comes closer than d
// to another segment of the outline fails. Returns 0 with out = the offset outline (closed
// again), 0 with out untouched when the outline has fewer than three points, or 16 with out
// emptied when a point failed the fit test.
int OffsetClosedOutline(CArray<CDPoint>& out, const CArray<CDPoint>& outline, double d, double factor, bool fitTest);

// Inputs of the machining-time estimate of one shape, as the shape gathers them.
struct MachiningTimeInputs {
  int toolIndex = 0;                   // index into the tool table; 0 = no tool
  int toolCount = 0;                   // size of the tool table given, 0 when there is none
  double toolPassDepth = 0;            // depth per pass (mm) of entry toolIndex of that table
  double depth = 0;                    // GetDepth(1), mm; 0 means the panel thickness
  double thickness = 0;                // panel thickness, mm
  double faceLevel = 0;                // z of the object's top face, mm
  std::function<double()> pathLength;  // tool-path length, mm; asked only when needed
  int passes = 0;                      // the shape's own pass count
  int passCountFromTable = 0;          // GetPassCount of the current tool table
  bool usesToolTable = false;          // MODE_FROM_TOOL_TABLE with a tool table present
  double feedXY = 0;                   // estimate feeds (mm/min) of row toolIndex - 1
  double feedZ = 0;
  bool hasFeedRow = false;  // false when the estimate table has no row for the tool
};

// Machining time in minutes: passes * (L / feedXY + depth / feedZ) * 1.15 + 0.1; 0.1 for a shape
// without a usable tool or with its face below the panel, exactly 0 for depth 0 in a panel of
// thickness 0.
double EstimateMachiningTime(const MachiningTimeInputs& in);

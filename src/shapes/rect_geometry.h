// The rectangle's outline, contour paths, clearing rings and engraving band as free functions of
// its box, corner radii, slants and tool. CmyRect (and the ellipse, which inherits it) gathers
// these values from its attributes and maps box coordinates into the world itself.
//
// All lengths in 1/100 mm, slants in degrees, y up. Closed outlines run clockwise.
#pragma once

#include "core/geometry.h"
#include "core/machining.h"

// Most points one arc of an outline or path may have: far more than any real panel needs (0.5 mm
// spacing on a 30 m quarter arc), but a bound for sizes and tools read from a damaged file.
constexpr int kMaxArcPoints = 65536;

struct RectOutlineInput {
  CDRect box;          // the unrotated box (normalised)
  double radiusX = 0;  // corner radii as stored (clamped to half the box here)
  double radiusY = 0;
  double slantA = 0;  // left and right slant, degrees
  double slantB = 0;
  bool slantsApply = false;  // a rectangle proper (not an ellipse) that is not a cavity
  double toolRadius = 0;     // t; 0 = no tool
  bool outsideBit = false;   // the machining type has the MT_OUTSIDE bit
  double inflate = 0;        // added to both radii after the arc centres are placed
};

// Fills out with the closed clockwise outline in box coordinates: the rounded box (a trapezoid
// when slants apply), or the relief that a tool wider than the corner radius cuts into each corner.
void BuildRectOutline(CArray<CDPoint>& out, const RectOutlineInput& in);

// The rounded-box builder shared by the outline and the clearing rings: four arcs of n points
// around the given centres, with the short-side merging and closing rules. Appends to out.
struct RoundedBoxShape {
  double xTL = 0, xBL = 0, xTR = 0, xBR = 0;  // x of the four arc centres
  double yT = 0, yB = 0;                      // y of the top and bottom centres
  double rx = 0, ry = 0;                      // radii
  double slantA = 0, slantB = 0;              // degrees
  double hw = 0, hh = 0;                      // half sizes: no straight side when hw <= rx / hh <= ry
  double sx = 0, sy = 0;                      // merge distances
  int n = 10;                                 // points per arc
};
void AppendRoundedBox(CArray<CDPoint>& out, const RoundedBoxShape& b);

// Inputs of the contour part of the rectangle's tool path.
struct RectPathInput {
  CDRect box;     // unrotated box
  double rx = 0;  // corner radii clamped to half the width and height
  double ry = 0;
  double slantA = 0;  // slants that apply to this shape (0 for ellipses and cavities)
  double slantB = 0;
  int mode = 0;  // the shape's mode word
  double r = 0;  // tool radius
  double factor = 1.001;
};

enum class RectContour {
  kBoxCoords,    // out holds box coordinates: map to world, then clear and orient
  kWorldCoords,  // out is already in world coordinates: clear and orient
  kDone,         // finished with the status given; nothing further is done
};

// Steps 1 to 4 of the rectangle's tool path: the contour by machining type (copy, square outside
// path, sharp inset polygon, relief excursions, or offset of the world outline with the fit test
// for non-circular corners). *status is 16 when the tool does not fit.
RectContour BuildRectContour(CArray<CDPoint>& out, const RectPathInput& in, const CArray<CDPoint>& worldOutline,
                             int* status);

// True when the finished path runs reversed: Right side with an inside cut or through cut, Left
// side with a centre or outside cut.
bool RectPathReversed(int mode);

// Concentric clearing rings of a cavity, in box coordinates, the first 2t inside the box and each
// further one t further in. Appends nothing without a usable tool radius t. center is the box
// centre; paramA/paramB the stored corner radii.
void BuildClearingRings(CArray<CDPoint>& out, const CDRect& box, double paramA, double paramB, double t,
                        const CDPoint& center);

// The engraving band: per outline segment four points P + eN, P - eN, Q + eN, Q - eN with
// e = factor * r. Returns 16 for an empty box, 0 otherwise (no points for fewer than three outline
// points or a type other than engraving). reverse flips the whole list (one mirrored axis).
int BuildEngravingBand(CArray<CDPoint>& out, const CDRect& box, const CArray<CDPoint>& outline, double r, double factor,
                       int mode, bool reverse);

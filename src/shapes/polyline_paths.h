// The polyline's tool-centre paths and milled bands as free functions over point arrays, so each
// rule can be tested on its own. Coordinates in 1/100 mm, y up; offsets are signed and positive
// to the right of the direction of travel; mode is a shape's mode word.
#pragma once

#include <cstdint>

#include "core/geometry.h"

// The tool-centre path of an open chain for the outside and inside types: the chain moved by the
// tool radius to the right of travel (to the left for the Right contour side), the ends and the
// mitred corners by 1.001 times it, each outer corner rounded in steps of about 5 degrees. A
// mitre that would reach as far as the shorter neighbouring segment gives no point. Leaves out
// untouched and returns 0 for fewer than three points; otherwise sizes out to the points made
// and returns their number.
int BuildPolylineOffsetPath(CArray<CDPoint>& out, const CArray<CDPoint>& outline, double radius, int32_t mode);

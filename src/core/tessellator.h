// Filled areas go through the GLU tessellator: outlines and milled areas may be concave, and
// milled bands of tight corners cross themselves. Convex ones, most of them, need no sweep.
#pragma once

#include <GL/glu.h>

#include "core/geometry.h"

// Set by the error callback (and cleared by InstallTessCallbacks); nothing relies on it.
extern BOOL g_tessError;

// Installs the begin, vertex, end, error and combine callbacks on tess and clears g_tessError.
// The combine callback creates the crossing vertices, so self-crossing contours are filled.
void InstallTessCallbacks(GLUtesselator* tess);

// Fills the points as one contour (given as (x, y, 0)) with the winding rule
// (GLU_TESS_WINDING_ODD or GLU_TESS_WINDING_POSITIVE) into the current GL context: a strictly
// convex contour as one triangle strip of its points, any other with a tessellator made and
// deleted for this fill; both cover the same pixels. Returns false when no tessellator could be made
// or there are fewer than three points, or a point is not drawable (IsDrawable).
bool TessellateContour(const CArray<CDPoint>& points, GLenum windingRule);

// Where the grid lines of one axis lie, in panel units. Pure arithmetic for the grid display
// lists; bounded so that a pitch or origin read from a file can never stall the view.
#pragma once

#include <vector>

// At most this many lines in one stipple pass; a denser pass is left out (it could never be
// seen, and building it would take minutes).
constexpr int kMaxGridLinesPerPass = 100000;

// TRUE for a step the grid can use: finite and positive.
bool IsUsableGridStep(double step);
// The grid origin moved towards the panel edge as the lists need it: a positive origin into
// (0, step]; zero and negative origins stay; a non-finite origin counts as 0.
double ReduceGridOrigin(double origin, double step);
// Positions of one pass: from origin (origin + step when the origin is exactly 0) in steps of
// step while below extent. Empty for an unusable step or when more than kMaxGridLinesPerPass
// lines would result.
std::vector<double> GridPassPositions(double origin, double step, double extent);

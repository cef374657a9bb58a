// The price estimate of a panel: its items from plain values of the design, and the texts of the
// price dialog. Amounts are US dollars without the surcharge; what the user sees is multiplied by
// kPriceSurcharge once.
#pragma once

#include <string>

// The factor every price shown to the user carries.
constexpr double kPriceSurcharge = 1.35;
// The fixed charge for preparing the machine, in every estimate.
constexpr double kPreparingCharge = 5.2;
// The currency every price is shown in.
inline constexpr const char* kPriceCurrency = "$";

// The factor per material and thickness: dollars per 100 cm² of the blank. Materials without a
// row give 0 (no material item).
double MaterialFactor(int materialId, double thicknessMm);

// The material item: the blank is the panel plus 25 mm each way, in whole millimetres.
// Width and height in 1/100 mm.
double MaterialPrice(int widthHundredths, int heightHundredths, double thicknessMm, int materialId);

// Minutes for cutting the panel outline (outlineMm long) through the whole thickness with a tool
// of that pass depth and those estimate feeds (mm/min); a pass depth <= 0 counts as one pass.
double FrameMinutes(double outlineMm, double thicknessMm, double passDepthMm, double feedXY, double feedZ);

// What the price is made of, in dollars without the surcharge.
struct PriceItems {
  double milling = 0;
  double material = 0;
  double frame = 0;
  double infill = 0;
  double toolChange = 0;
  double total = 0;  // the items and the preparing charge
};

// The design's estimates as the price reads them.
struct PriceInputs {
  double machiningMinutes = 0;  // the root list's machining time
  double infillAmount = 0;      // the root list's infill amount
  int fillColors = 0;           // different fill colours of the root list
  int tools = 0;                // different tools of the root list
  double materialPrice = 0;     // MaterialPrice of the panel
  double frameMinutes = 0;      // FrameMinutes of the panel outline, 0 without a frame tool
};

// The items and the total from the design's estimates.
PriceItems ComputePriceItems(const PriceInputs& in);

// The price dialog's breakdown: every item and the total times the surcharge, tab-aligned, with
// CR LF line ends (a display converts them; the string keeps them).
std::string FormatPriceBreakdown(const PriceItems& items);

// The price dialog's size line: whole millimetres of width and height (1/100 mm given), shown in
// inches when inchUnit, and the thickness in mm.
std::string FormatPanelSizeLine(int widthHundredths, int heightHundredths, double thicknessMm, bool inchUnit);

// The price dialog's two notes.
inline constexpr const char* kPriceNoteTax = "The price calculation is exclude tax and shipping charges.";
inline constexpr const char* kPriceNoteChange = "Prices are subject to change without notice.";

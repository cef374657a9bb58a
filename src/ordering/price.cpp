#include "ordering/price.h"

#include <array>

#include "core/units.h"
#include "platform/numbers.h"

namespace {

// Thickness limits of the factor columns (mm); a thicker panel takes kThickFactor * thickness.
constexpr std::array<double, 5> kThicknessLimits = {1.5, 2.0, 2.5, 3.0, 4.0};
constexpr double kThickFactor = 2.7 / 5;

struct MaterialFactorRow {
  int materialId;
  std::array<double, 5> factors;
};

// 1 anodized and 2 raw aluminium are the materials of the material table; 3 and 4 are priced
// though the panel dialog does not offer them.
constexpr std::array<MaterialFactorRow, 4> MaterialFactorTable = {{
    {1, {0.9, 1.1, 1.21, 1.4, 1.7}},
    {2, {0.65, 0.8, 0.88, 1.0, 1.2}},
    {3, {1.0, 1.2, 1.5, 1.7, 2.0}},
    {4, {1.0, 1.2, 1.5, 1.7, 2.0}},
}};

// Allowance around the panel for clamping the blank, mm.
constexpr int kBlankAllowanceMm = 25;

std::string Money(double v) { return FormatFixed(v, 2); }

}  // namespace

double MaterialFactor(int materialId, double thicknessMm) {
  for (const MaterialFactorRow& row : MaterialFactorTable) {
    if (row.materialId != materialId) continue;
    for (size_t i = 0; i < kThicknessLimits.size(); ++i) {
      if (thicknessMm <= kThicknessLimits[i]) return row.factors[i];
    }
    return thicknessMm * kThickFactor;
  }
  return 0;
}

double MaterialPrice(int widthHundredths, int heightHundredths, double thicknessMm, int materialId) {
  const int a = widthHundredths / 100 + kBlankAllowanceMm;
  const int b = heightHundredths / 100 + kBlankAllowanceMm;
  // The blank's area in cm², priced per 100 cm².
  return (a / 10.0) * (b / 10.0) * MaterialFactor(materialId, thicknessMm) / 100;
}

double FrameMinutes(double outlineMm, double thicknessMm, double passDepthMm, double feedXY, double feedZ) {
  int passes = 1;
  if (passDepthMm > 0) passes = RoundToInt(thicknessMm / passDepthMm);
  if (passes < 1) passes = 1;
  // 15 % allowance on the cutting time and a tenth of a minute for the approach.
  return passes * (outlineMm / feedXY + thicknessMm / feedZ) * 1.15 + 0.1;
}

PriceItems ComputePriceItems(const PriceInputs& in) {
  PriceItems items;
  items.toolChange = in.tools > 1 ? (in.tools - 1) * 1.0 : 0;
  items.infill = in.infillAmount * 0.25 + in.fillColors * 2.0;
  items.milling = (in.machiningMinutes < 0 ? 0 : in.machiningMinutes) * 0.25;
  items.material = in.materialPrice;
  items.frame = in.frameMinutes * 0.25;
  items.total = items.milling + items.material + items.frame + kPreparingCharge + items.toolChange + items.infill;
  return items;
}

std::string FormatPriceBreakdown(const PriceItems& items) {
  const double k = kPriceSurcharge;
  const std::string rule = "-----------------------------\r\n";
  return "Price:\t\t$\r\n" + rule + "Frame\t\t" + Money(items.frame * k) + "\r\nPreparing\t" +
         Money(kPreparingCharge * k) + "\r\nMilling\t\t" + Money(items.milling * k) + "\r\nMaterial\t\t" +
         Money(items.material * k) + "\r\nTool change\t" + Money(items.toolChange * k) + "\r\nIn Fill\t\t" +
         Money(items.infill * k) + "\r\n" + rule + "Total:\t\t" + kPriceCurrency + Money(items.total * k);
}

std::string FormatPanelSizeLine(int widthHundredths, int heightHundredths, double thicknessMm, bool inchUnit) {
  const int w = widthHundredths / 100;
  const int h = heightHundredths / 100;
  const std::string thickness = FormatFixed(thicknessMm, 2) + " mm";
  if (inchUnit) {
    return "Panel size: " + FormatFixed(w / 25.4, 3) + " x " + FormatFixed(h / 25.4, 3) + " inch x " + thickness;
  }
  return "Panel size: " + FormatFixed(w, 2) + " x " + FormatFixed(h, 2) + " mm x " + thickness;
}

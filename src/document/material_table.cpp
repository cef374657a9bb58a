/*
 * Holds the material and colour rows as constant arrays and searches them by id from the first row
 * up to an end row. A colour is looked up within a material row already found, since colour id 5
 * occurs under both materials.
 */
#include "document/material_table.h"

namespace {

// The ids are not in ascending order (Black, 15, comes last), so a lookup has to scan. Unlisted
// thicknesses are zero-filled, which ends each list.
const MaterialColorEntry kAnodizedColors[] = {
    {5, RGB(230, 230, 230), "Natural", {15, 20, 25, 30, 40}},
    {25, RGB(231, 209, 137), "Gold", {15, 20, 30}},
    {30, RGB(50, 40, 255), "Blue", {15, 20, 30}},
    {35, RGB(225, 30, 55), "Red", {15, 20, 30}},
    {40, RGB(0, 128, 0), "Green", {15, 20, 30}},
    {15, RGB(0, 0, 0), "Black", {15, 20, 25, 30, 40}},
    {kMaterialColorEnd, 0, "", {}},
};

const MaterialColorEntry kRawColors[] = {
    {5, RGB(210, 210, 210), "Natural", {15, 20, 25, 30, 40}},
    {kMaterialColorEnd, 0, "", {}},
};

}  // namespace

const MaterialEntry g_materialTable[] = {
    {1, "Aluminium anodized", kAnodizedColors},
    {2, "Aluminium raw", kRawColors},
    {kMaterialTableEnd, "", nullptr},
};

const MaterialEntry* FindMaterial(int materialId) {
  for (const MaterialEntry* m = g_materialTable; m->m_id != kMaterialTableEnd; ++m) {
    if (m->m_id == materialId) return m;
  }
  return nullptr;
}

const MaterialColorEntry* FindMaterialColor(const MaterialEntry& material, int colorId) {
  if (!material.m_colors) return nullptr;
  for (const MaterialColorEntry* c = material.m_colors; c->m_id != kMaterialColorEnd; ++c) {
    if (c->m_id == colorId) return c;
  }
  return nullptr;
}

// For {15, 20, 30} the fourth entry is 0, so the count is 3; a completely filled row stops at
// kMaxThicknesses.
int CountThicknesses(const MaterialColorEntry& color) {
  int n = 0;
  while (n < kMaxThicknesses && color.m_thicknesses[n] != 0) ++n;
  return n;
}

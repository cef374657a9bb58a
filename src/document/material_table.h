// The built-in panel materials with their colours and available thicknesses. The design stores
// material and colour ids, never row positions.
#pragma once

#include <cstdint>

#include "platform/compat.h"

// Id of the row that ends g_materialTable and of the row that ends a colour list.
constexpr int kMaterialTableEnd = 251;
constexpr int kMaterialColorEnd = 250;
// Room for thicknesses in one colour row; a 0 before the end ends the list.
constexpr int kMaxThicknesses = 20;

struct MaterialColorEntry {
  BYTE m_id;
  COLORREF m_color;
  const char* m_name;
  BYTE m_thicknesses[kMaxThicknesses];  // tenths of a millimetre, ascending
};

struct MaterialEntry {
  BYTE m_id;
  const char* m_name;
  const MaterialColorEntry* m_colors;  // ended by a row of id kMaterialColorEnd
};

// Material rows in the order the panel dialog offers them, ended by a row of id
// kMaterialTableEnd.
extern const MaterialEntry g_materialTable[];

// The material row of the given id, or nullptr when the table has none.
const MaterialEntry* FindMaterial(int materialId);
// The colour row of the given id in a material's list, or nullptr.
const MaterialColorEntry* FindMaterialColor(const MaterialEntry& material, int colorId);
// How many thicknesses a colour row offers (0 to kMaxThicknesses).
int CountThicknesses(const MaterialColorEntry& color);

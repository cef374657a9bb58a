/*
 * Translates the low word of a help request through a small fixed table.
 */
#include "app/help_map.h"

namespace {

struct Row {
  int from, to;
};

constexpr Row kHelpMap[] = {
    {162, 107},   {201, 200},   {32811, 169}, {32813, 10010}, {32814, 10000}, {32845, 107}, {32872, 160},
    {32878, 179}, {32889, 181}, {32896, 184}, {32901, 186},   {32903, 1059},  {32944, 200}, {57607, 174},
};

}  // namespace

HelpRequest MapHelpContext(uint32_t data) {
  const int low = static_cast<int>(data & 0xFFFFu);
  if (low == 0) return {true, 0};
  // 0x1E107 has the low word 57607 and gives 174; 32812 has no row and stays 32812.
  for (const Row& r : kHelpMap)
    if (r.from == low) return {false, r.to};
  return {false, low};
}

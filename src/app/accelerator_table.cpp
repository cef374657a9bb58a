/*
 * Translates each row of kMainAccelerators into a wx entry, mapping key code, modifier bits and
 * command id separately.
 */
#include "app/accelerator_table.h"

#include <wx/defs.h>

#include "resources/accelerators.h"
#include "resources/command_ids.h"

namespace {

int WxKey(int key) {
  switch (key) {
    case ACCEL_KEY_BACK:
      return WXK_BACK;
    case ACCEL_KEY_DELETE:
      return WXK_DELETE;
    case ACCEL_KEY_INSERT:
      return WXK_INSERT;
    case ACCEL_KEY_F1:
      return WXK_F1;
    default:
      // Codes without a case go through unchanged, so a table key whose wx code differs needs its
      // own case above.
      return key;
  }
}

int WxAccelFlags(unsigned m) {
  int f = wxACCEL_NORMAL;
  if (m & ACCEL_CTRL) f |= wxACCEL_CTRL;
  if (m & ACCEL_SHIFT) f |= wxACCEL_SHIFT;
  if (m & ACCEL_ALT) f |= wxACCEL_ALT;
  return f;
}

}  // namespace

std::vector<wxAcceleratorEntry> MainAcceleratorEntries() {
  std::vector<wxAcceleratorEntry> keys;
  for (const AccelEntry& a : kMainAccelerators)
    keys.emplace_back(WxAccelFlags(a.modifiers), WxKey(a.key), WxCommandId(a.id));
  return keys;
}

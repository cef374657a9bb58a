/*
 * Moves values between a dialog's fields and its controls, in the direction m_bSaveAndValidate
 * gives, and converts numbers to and from text. The numeric reads parse into a local and store it
 * only on success. A bad text or a value out of range ends in Fail, whose exception leaves
 * DoDataExchange at that point. The order of calls there therefore decides which bad field is
 * reported first, and fields read earlier keep their new values.
 */
#include "dialogs/data_exchange.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

#include "dialogs/dialog_logic.h"
#include "platform/message_box.h"
#include "platform/numbers.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without the blanks and tabs around it.
std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

}  // namespace

// Defined here because the header only declares CDialogLogic and cannot call into it.
IControls& CDataExchange::Controls() const { return m_dialog.Controls(); }

void CDataExchange::Fail(int id, const std::string& text) {
  // Without a message box the failure is silent, but the focus still moves and the exchange still
  // stops. The focus is set after the box has returned, so the user lands in the faulty edit.
  if (IMessageBox* box = m_dialog.Messages()) box->Show(text, MB_OK | MB_ICONWARNING);
  Controls().SetFocus(id);
  Controls().SelectAll(id);
  throw CDataExchangeStop{};
}

std::string FormatDialogDouble(double value) {
  char buf[64];
  // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3". The text is not null-terminated, so
  // its end comes from r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  return std::string(buf, r.ptr);
}

bool ParseDialogDouble(std::string_view text, double& value) {
  std::string_view t = Trimmed(text);
  if (t.empty()) return false;
  // Taken before the sign is removed, which is why "0.0" passes as zero and "-0" does not.
  const bool startsWithZero = t.front() == '0';
  bool negative = false;
  if (t.front() == '+' || t.front() == '-') {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  // from_chars takes no sign and would read "inf" and "nan": the digits decide here.
  if (t.empty() || t.front() == '+' || t.front() == '-' ||
      !(std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '.'))
    return false;
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // The whole text must be used up: "3 mm" stops at the blank and "0x10" at the x, so both fail. A
  // number too large for a double fails by its error code. The caller's value is untouched on
  // failure.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return false;
  if (v == 0 && !startsWithZero) return false;
  value = negative ? -v : v;
  return true;
}

bool ParseDialogInt(std::string_view text, int& value) {
  std::string_view t = Trimmed(text);
  // from_chars reads a minus itself but no plus, so only the plus is removed.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty() || t.front() == '+') return false;
  int v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // "2.5" fails because parsing stops at the point, and 3000000000 because it exceeds a 32-bit
  // int.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  value = v;
  return true;
}

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
  if (dx.m_bSaveAndValidate)
    value = dx.Controls().GetText(id);
  else
    dx.Controls().SetText(id, value);
}

void DDX_Text(CDataExchange& dx, int id, double& value) {
  if (!dx.m_bSaveAndValidate) {
    dx.Controls().SetText(id, FormatDialogDouble(value));
    return;
  }
  double v = 0;
  // Fail does not return, so the assignment below runs only for a parsed number.
  if (!ParseDialogDouble(dx.Controls().GetText(id), v)) dx.Fail(id, kEnterNumberText);
  value = v;
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
  if (!dx.m_bSaveAndValidate) {
    dx.Controls().SetText(id, FormatInt(value));
    return;
  }
  int v = 0;
  if (!ParseDialogInt(dx.Controls().GetText(id), v)) dx.Fail(id, kEnterIntegerText);
  value = v;
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
  if (dx.m_bSaveAndValidate)
    value = dx.Controls().GetCheck(id) != 0 ? 1 : 0;
  else
    dx.Controls().SetCheck(id, value != 0 ? 1 : 0);
}

void DDX_Radio(CDataExchange& dx, int firstId, int& value) {
  const DialogTemplate& t = dx.Dialog().Template();
  const DialogItem* first = t.Find(firstId);
  // An id that is not in the template leaves value unchanged, in either direction.
  if (first == nullptr) return;
  if (dx.m_bSaveAndValidate) value = -1;
  int index = 0;
  // The group runs to the next control that starts a group; labels and frames between its
  // buttons do not count.
  for (const DialogItem* item = first; item != t.items.data() + t.items.size(); ++item) {
    // The first button normally carries CS_GROUP itself, so the flag ends the walk only on later
    // items.
    if (item != first && (item->style & CS_GROUP) != 0) break;
    if (item->kind != CTL_RADIO) continue;
    if (dx.m_bSaveAndValidate) {
      // The first checked button wins; later ones cannot replace its index.
      if (value < 0 && dx.Controls().GetCheck(item->id) != 0) value = index;
    } else {
      dx.Controls().SetCheck(item->id, index == value ? 1 : 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange& dx, int id, int& value) {
  if (dx.m_bSaveAndValidate)
    value = dx.Controls().GetCurSel(id);
  else
    dx.Controls().SetCurSel(id, value);
}

namespace {

std::string RangeText(const std::string& lo, const std::string& hi) {
  return "Enter a number between " + lo + " and " + hi + ".";
}

}  // namespace

void DDV_MinMaxDouble(CDataExchange& dx, int id, double value, double min, double max) {
  if (!dx.m_bSaveAndValidate || (value >= min && value <= max)) return;
  dx.Fail(id, RangeText(FormatDialogDouble(min), FormatDialogDouble(max)));
}

// Both ends are allowed, and nothing is checked while loading. The DDX call has already stored the
// number, so the field keeps a value that is refused here.
void DDV_MinMaxInt(CDataExchange& dx, int id, int value, int min, int max) {
  if (!dx.m_bSaveAndValidate || (value >= min && value <= max)) return;
  dx.Fail(id, RangeText(FormatInt(min), FormatInt(max)));
}

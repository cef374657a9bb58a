/*
 * Moves values between a page's variables and its controls. The direction is fixed when an
 * OrderDataExchange is built, and the page then calls it field by field. These calls share m_ok,
 * which turns false at the first bad integer and makes the later ones do nothing.
 */
#include "ordering/order_controls.h"

#include <cstdint>
#include <limits>

#include "platform/message_box.h"
#include "platform/numbers.h"

bool ParseFieldInt(const std::string& text, int& out) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  int64_t v = 0;
  if (!ParseInt(std::string_view(text).substr(begin, end - begin), v)) return false;
  // ParseInt delivers 64 bits, so 2147483648 is caught here before the cast could change it; out
  // then keeps its old value.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

void OrderDataExchange::Text(int id, std::string& value) {
  if (!m_ok) return;
  if (m_save) {
    value = m_controls.GetText(id);
  } else {
    m_controls.SetText(id, value);
  }
}

void OrderDataExchange::Int(int id, int32_t& value) {
  if (!m_ok) return;
  if (!m_save) {
    m_controls.SetText(id, FormatInt(value));
    return;
  }
  int v = 0;
  if (ParseFieldInt(m_controls.GetText(id), v)) {
    value = v;
    return;
  }
  // Set before the silent return, so Ok() reports the failure in both modes.
  m_ok = false;
  if (m_silent) return;
  if (m_messages != nullptr) m_messages->Show(kMsgEnterInteger, MB_OK | MB_ICONWARNING);
  m_controls.SetFocus(id);
  m_controls.SelectAll(id);
}

void OrderDataExchange::Shown(int id, const std::string& value) {
  if (m_ok && !m_save) m_controls.SetText(id, value);
}

/*
 * Gives the object pages their shared handling of notifications, change marks, highlights, units
 * and tool lists, together with the parsing of typed numbers. MarkChanged sets the bits that
 * ShowHighlights reads after an event, and FillToolNames relies on ToolEntryOfCopy to select a row
 * that exists.
 */
#include "dialogs/object_page.h"

#include <charconv>
#include <cmath>

#include "core/shape.h"
#include "core/units.h"

int CObjectPage::Notify(int code, CShape* copy) { return m_sink ? m_sink->OnPageNotify(code, copy) : 0; }

void CObjectPage::MarkChanged(uint32_t bit) {
  m_changedMask |= bit;
  SetModified(TRUE);
}

void CObjectPage::ShowHighlights() {
  for (const ChangedField& f : HighlightedFields()) {
    ControlColours c;
    if (IsMarked(f.bit)) {
      c.hasBackground = true;
      c.background = kChangedFieldColor;
    }
    Controls().SetColours(f.controlId, c);
  }
}

void CObjectPage::SetUnitIndex(int index) {
  m_unitIndex = index;
  m_factor = GetUnitFactor(index);
  m_decimals = GetUnitIndexDecimals(index);
}

int CObjectPage::ToolEntryOfCopy() {
  const int count = m_pTools ? static_cast<int>(m_pTools->size()) : 0;
  if (count == 0) return -1;
  // With three tools, an index of 5 or -1 becomes 0 in the shape as well as in the result.
  if (m_pObject->m_toolIndex < 0 || m_pObject->m_toolIndex >= count) m_pObject->m_toolIndex = 0;
  return m_pObject->m_toolIndex;
}

void CObjectPage::FillToolNames(int comboId) {
  Controls().ResetContent(comboId);
  if (m_pTools)
    for (const CTool& t : *m_pTools) Controls().AddString(comboId, t.GetName());
  Controls().SetCurSel(comboId, ToolEntryOfCopy());
}

namespace {

std::string_view SkipBlanks(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  return t;
}

}  // namespace

bool HasLeadingNumber(std::string_view text) { return NumberLength(SkipBlanks(text)) != 0; }

double LeadingValue(std::string_view text) {
  std::string_view t = SkipBlanks(text);
  // Text after the number is ignored: "-2.5 mm" yields -2.5.
  const size_t n = NumberLength(t);
  if (n == 0) return 0;
  bool negative = false;
  std::string_view digits = t.substr(0, n);
  // std::from_chars accepts no leading plus, so the sign is taken off first and applied again at
  // the end.
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  double v = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // A number outside the range of double gives 0 rather than infinity.
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  return negative ? -v : v;
}

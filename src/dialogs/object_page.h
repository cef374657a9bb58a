// What the pages of the "Object properties" sheet share. A page edits a copy of the primary
// selected object, never an object of the design: when it applies it tells the view through the
// page notifications (document/page_notify.h), and the view has every selected object take over
// what the copy changed. Each field the user changes sets a bit of m_changedMask and is shown on
// the highlight colour until the page applies.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/tool.h"
#include "dialogs/property_sheet.h"
#include "document/page_notify.h"

class CShape;

// Background of a changed field.
inline constexpr COLORREF kChangedFieldColor = RGB(255, 200, 210);

// Which control shows the field of a mask bit.
struct ChangedField {
  uint32_t bit;
  int controlId;
};

class CObjectPage : public CPropertyPageLogic {
 public:
  // copy and tools (may be null) must outlive the page.
  CObjectPage(const DialogTemplate& tmpl, CShape* copy, CArray<CTool>* tools)
      : CPropertyPageLogic(tmpl), m_pObject(copy), m_pTools(tools) {}

  // Where the page's notifications go; null (a page opened without an editing owner) sends
  // nothing.
  void SetNotifySink(IPageNotifySink* sink) { m_sink = sink; }

  uint32_t m_changedMask = 0;

 protected:
  // Sends a notification to the view; 0 without a sink.
  int Notify(int code, CShape* copy = nullptr);
  // Marks a changed field and the page modified.
  void MarkChanged(uint32_t bit);
  bool IsMarked(uint32_t bit) const { return (m_changedMask & bit) != 0; }
  // The controls that show marked fields on the highlight colour; the others in their defaults.
  virtual std::span<const ChangedField> HighlightedFields() const { return {}; }
  void AfterEvent() override { ShowHighlights(); }
  void ShowHighlights();

  // The page unit: index 0 mm (factor 1, 2 decimals), 1 inch (1/25.4, 3 decimals), any other
  // index factor 1 and 1 decimal.
  void SetUnitIndex(int index);
  // A tool index of the copy that the tool table has, else 0; the combo entry to select, -1 with
  // an empty table. An index outside the table becomes 0 in the copy, so -1 never reaches a shape.
  int ToolEntryOfCopy();
  // Fills a combo with the tool names and selects the copy's entry.
  void FillToolNames(int comboId);

  CShape* m_pObject;
  CArray<CTool>* m_pTools;
  IPageNotifySink* m_sink = nullptr;
  int m_unitIndex = 0;
  double m_factor = 1;
  int m_decimals = 2;
};

// A length text that starts, after blanks, with a decimal number; texts without one are refused.
bool HasLeadingNumber(std::string_view text);
// The number at the start of a text (after blanks), as atof reads it without the locale; 0 when
// there is none.
double LeadingValue(std::string_view text);

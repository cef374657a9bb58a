/*
 * Constructs, copies and resets a design. Each design owns its root list through a pointer, so
 * copying has to clone the list, while moving just hands it over. ResetData works on the existing
 * list and tool table.
 */
#include "document/design_data.h"

#include "document/default_tools.h"

namespace {

// The first design of a run: 152.39 mm (not 152.40) by 101.60 mm.
constexpr CSize kFirstPanelSize{15239, 10160};

}  // namespace

DesignData::DesignData() : m_rootList(std::make_unique<CShapeList>()) {
  m_panelSize = kFirstPanelSize;
  BuildDefaultTools(m_tools);
}

// other must not have been moved from, as its root list pointer would be null.
DesignData::DesignData(const DesignData& other)
    : PanelProperties(other),
      m_version(other.m_version),
      m_extraText(other.m_extraText),
      m_order(other.m_order),
      m_tools(other.m_tools),
      m_display(other.m_display),
      m_rootList(std::make_unique<CShapeList>(*other.m_rootList)) {}

DesignData& DesignData::operator=(const DesignData& other) {
  if (this != &other) {
    // If copying throws, this design is still unchanged; the move after it cannot throw.
    DesignData copy(other);
    *this = std::move(copy);
  }
  return *this;
}

DesignData::~DesignData() = default;

DesignData DesignData::CopyWithoutShapes() const {
  DesignData copy;
  static_cast<PanelProperties&>(copy) = *this;
  copy.m_version = m_version;
  copy.m_extraText = m_extraText;
  copy.m_order = m_order;
  copy.m_tools = m_tools;
  copy.m_display = m_display;
  // The qualified call copies the list's attributes as a plain shape, without its children.
  copy.m_rootList->CShape::CopyFrom(*m_rootList);
  return copy;
}

CDRect DesignData::GetPanelRect() const {
  return CDRect(0.0, 0.0, static_cast<double>(m_panelSize.cx),
                static_cast<double>(m_panelSize.cy));
}

void DesignData::ResetData() {
  m_version = kDesignFileVersion;
  m_order.m_quantity = 1;
  m_rootList->DeleteChildren();
  m_rootList->SetRectFromCDRect(GetPanelRect());
  BuildDefaultTools(m_tools);
  // The other parameter slots keep their values.
  m_intParams[kFrameToolSlot] = kDefaultFrameTool;
}

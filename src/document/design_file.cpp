// The design file "*.vnx": the magic string, five spare strings, the version, the order block,
// the panel's thickness and parameter slots, panel size, display settings, the root list and the
// tool table, in that order. The program always writes version 3.
#include <string>

#include "core/shape.h"
#include "document/design_data.h"
#include "platform/message_box.h"

namespace {

void Show(IMessageBox* messages, const char* text) {
  if (messages != nullptr) messages->Show(text, MB_OK);
}

}  // namespace

void DesignData::Serialize(CArchive& ar, IMessageBox* messages) {
  if (ar.IsStoring()) {
    ar << std::string(kDesignFileMagic);
    for (const std::string& s : m_extraText) ar << s;
    ar << kDesignFileVersion;
    m_order.Serialize(ar);
    ar << kOrderMark1 << kOrderMark2;
    ar << m_thickness;
    for (int i = 0; i < kParamCount; ++i) {
      ar << m_doubleParams[i] << m_intParams[i] << m_byteParams[i];
    }
    ar << m_panelSize.cx << m_panelSize.cy;
    m_display.Serialize(ar);
    m_rootList->Serialize(ar);  // writes its own tag
    ar << static_cast<int32_t>(m_tools.size());
    for (CTool& tool : m_tools) tool.Serialize(ar);
    return;
  }

  // A file too short for the magic, or whose first bytes are no string the magic could be,
  // is no design file either; its end is no damage.
  std::string magic;
  try {
    ar >> magic;
  } catch (const CArchiveException&) {
    throw CNotDesignFileException(ar.GetFileName());
  }
  if (magic != kDesignFileMagic) throw CNotDesignFileException(ar.GetFileName());

  ResetData();
  for (std::string& s : m_extraText) ar >> s;
  // The version read decides which blocks follow; m_version stays what this program writes.
  const int32_t version = ar.ReadInt32();
  if (version < 2) {
    // No order block, no thickness, no slots: the slots keep what the design had.
    m_thickness = 0;
  } else {
    if (version >= 3) {
      m_order.Serialize(ar);
      if (m_order.GetVersion() != COrder::kRecordVersion) Show(messages, kMsgCheckOrder);
      const int32_t mark1 = ar.ReadInt32();
      const int32_t mark2 = ar.ReadInt32();
      if (mark1 != kOrderMark1 || mark2 != kOrderMark2) Show(messages, kMsgOtherVersion);
    }
    ar >> m_thickness;
    for (int i = 0; i < kParamCount; ++i) {
      ar >> m_doubleParams[i] >> m_intParams[i] >> m_byteParams[i];
    }
    if (version > kDesignFileVersion) Show(messages, kMsgNewerVersion);
  }
  ar >> m_panelSize.cx >> m_panelSize.cy;
  m_display.Serialize(ar);
  ar.ReadInt32();  // the root list's tag, 1 in every file; the record is read as a list
  m_rootList->Serialize(ar);

  // The tool records that follow are not read: the program has no tool editor, so what it wrote
  // are the default tools that the reset made. The count only sizes the table; it must leave
  // entry 0 "NO Tool" in place and stay within reason.
  const int32_t toolCount = ar.ReadInt32();
  if (toolCount < 1 || toolCount > kMaxToolCount) ar.ThrowBadFormat();
  m_tools.resize(static_cast<size_t>(toolCount));
}

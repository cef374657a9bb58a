// The design itself, as one copyable value: panel properties, order, display settings, root
// list and tool table, and its design file ("*.vnx"). The document's life (path, title,
// modified flag, undo history) lives in CVelnorDoc, so a file can be read into a copy and
// taken over only when the whole read succeeded.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/shape_list.h"
#include "core/tool.h"
#include "document/display_settings.h"
#include "document/panel.h"
#include "ordering/order.h"
#include "platform/archive.h"
#include "platform/compat.h"

class IMessageBox;

// The string every design file begins with.
inline constexpr const char* kDesignFileMagic = "This is a Velnor data file";
// The file version this program writes.
constexpr int32_t kDesignFileVersion = 3;
// The two marks after the order record.
constexpr int32_t kOrderMark1 = 3;
constexpr int32_t kOrderMark2 = 1;
// Most tools a design file may announce. The program itself always writes ten; the bound keeps
// a damaged count from exhausting memory.
constexpr int32_t kMaxToolCount = 1000;

// The messages of a design file read; the read goes on after each.
inline constexpr const char* kMsgCheckOrder = "Please check ordering and price information.";
inline constexpr const char* kMsgOtherVersion =
    "This data is generated with another software version!";
inline constexpr const char* kMsgNewerVersion =
    "This design file is generated from a newer version of software\n please update software !";

// The first string of the input is not the design file's magic: the input is no design file.
class CNotDesignFileException : public CArchiveException {
 public:
  explicit CNotDesignFileException(const std::string& fileName)
      : CArchiveException(badFormat, fileName) {}
};

class DesignData : public PanelProperties {
 public:
  // A design as the document is constructed with it: default order and display settings, the
  // default tools and an empty root list.
  DesignData();
  // Deep copy: the root list with all its shapes.
  DesignData(const DesignData& other);
  DesignData& operator=(const DesignData& other);
  DesignData(DesignData&&) noexcept = default;
  DesignData& operator=(DesignData&&) noexcept = default;
  ~DesignData();

  // A copy of everything but the shapes: the root list keeps its own attributes and no
  // children. What a file read starts from, since old files inherit parts of the open design.
  DesignData CopyWithoutShapes() const;

  // The design's part of the document reset: version 3, order quantity 1, root list emptied
  // (its attributes stay) with the panel rectangle as its box, the default tools and frame tool 4.
  void ResetData();

  // Writes the design file, or reads one into this design. Reading checks the magic first
  // (CNotDesignFileException, nothing changed), then resets and reads the blocks; the three
  // version messages go to messages (may be null) and the read goes on. Any archive error
  // propagates and leaves this design partly read: read into a copy.
  void Serialize(CArchive& ar, IMessageBox* messages);

  // The panel rectangle in 1/100 mm, (0, 0) to the panel size.
  CDRect GetPanelRect() const;

  int32_t m_version = kDesignFileVersion;     // written to the file; never taken from one
  std::array<std::string, 5> m_extraText;     // stored and read back; no other use
  COrder m_order;
  CArray<CTool> m_tools;                      // entry 0 is "NO Tool"
  DisplaySettings m_display;
  std::unique_ptr<CShapeList> m_rootList;     // never null; its description is the panel comment
};

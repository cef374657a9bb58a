// Design files built by hand from the record layouts, field by field, so that no fixture comes
// from the writer under test. The defaults of each struct are those of a fresh design.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/record_bytes.h"
#include "fixtures/shape_record_bytes.h"

namespace design_bytes {

using fixtures::RecordBytes;

using fixtures::AppendListRecord;
using fixtures::ListNode;
using fixtures::ShapeFields;

// The order record; defaults of a new order.
struct OrderFields {
  int32_t version = 3;
  std::array<std::string, 14> customer;  // first name .. internal reference
  int32_t quantity = 1;
  std::array<std::string, 4> bank;  // holder, account number, bank code, bank name
  int32_t paymentMethod = -1;
  std::array<std::string, 3> card;  // holder, number, extra
  int32_t cardType = -1, cardMonth = 1, cardYear = 2000;
};

inline void AppendOrderRecord(RecordBytes& b, const OrderFields& f) {
  b.I32(f.version);
  for (const std::string& s : f.customer) b.Str(s);
  b.I32(f.quantity);
  for (const std::string& s : f.bank) b.Str(s);
  b.I32(f.paymentMethod);
  for (const std::string& s : f.card) b.Str(s);
  b.I32(f.cardType).I32(f.cardMonth).I32(f.cardYear);
}

// The display-settings record; defaults of new settings.
struct DisplayFields {
  int32_t version = 1, showGrid = 1;
  double gridX = 12.7, gridY = 12.7;
  int32_t snapOn = 1, gridIsSnap = 0;
  double snapX = 1.27, snapY = 1.27;
  int32_t flags = 0;
  uint32_t color = 0xFFFFFF;
  double originX = 0, originY = 0;
  int32_t minGridPixels = 10;
  std::array<double, 6> spareDoubles{};
  std::array<int32_t, 10> spareInts{};
};

inline void AppendDisplayRecord(RecordBytes& b, const DisplayFields& f) {
  b.I32(f.version).I32(f.showGrid).F64(f.gridX).F64(f.gridY).I32(f.snapOn).I32(f.gridIsSnap);
  b.F64(f.snapX).F64(f.snapY).I32(f.flags).U32(f.color).F64(f.originX).F64(f.originY);
  b.I32(f.minGridPixels);
  for (double v : f.spareDoubles) b.F64(v);
  for (int32_t v : f.spareInts) b.I32(v);
}

// The tool record; defaults of a new tool.
struct ToolFields {
  int32_t version = 3, number = 0, type = 1, spareInt = 3;
  double diameter = 3.0, spare1 = 5.0, spare2 = 38.0;
  int32_t rpm = 15000;
  double spare3 = 3.0, spare4 = 0.0;
  std::string name = "Description of tool";
  double feedXY = 100.0, feedZ = 40.0;
  uint32_t color = 0xD0D0D0, color2 = 0x808080;
  uint8_t alpha = 100;
  double passDepth = 0, engraveDepth = 0, spare5 = 0;
  std::array<int32_t, 6> reserved{};
};

inline void AppendToolRecord(RecordBytes& b, const ToolFields& f) {
  b.I32(f.version).I32(f.number).I32(f.type).I32(f.spareInt);
  b.F64(f.diameter).F64(f.spare1).F64(f.spare2).I32(f.rpm).F64(f.spare3).F64(f.spare4);
  b.Str(f.name).F64(f.feedXY).F64(f.feedZ).U32(f.color).U32(f.color2).U8(f.alpha);
  b.F64(f.passDepth).F64(f.engraveDepth).F64(f.spare5);
  for (int32_t v : f.reserved) b.I32(v);
}

// The ten tools of a new design: "NO Tool" and the nine standard tools.
inline std::vector<ToolFields> NewDesignTools() {
  struct Row {
    int32_t type;
    double diameter;
    const char* name;
    double feedXY, feedZ, passDepth, engraveDepth;
  };
  const Row rows[9] = {
      {1, 1.0, "Shaft fraes: 1.00 mm", 200, 20, 0.3, 0.3},     {1, 1.5, "Shaft fraes: 1.50 mm", 350, 30, 0.3, 0.3},
      {1, 2.0, "Shaft fraes: 2.00 mm", 400, 40, 0.4, 0.4},     {1, 2.5, "Shaft fraes: 2.50 mm", 450, 40, 0.4, 0.4},
      {1, 3.0, "Shaft fraes: 3.00 mm", 500, 40, 0.5, 0.5},     {64, 0.2, "Engraving tool: 0.20 mm", 200, 40, 0.2, 0.12},
      {64, 0.4, "Engraving tool: 0.40 mm", 200, 40, 0.3, 0.2}, {64, 0.6, "Engraving tool: 0.60 mm", 200, 40, 0.3, 0.3},
      {64, 0.8, "Engraving tool: 0.80 mm", 250, 40, 0.4, 0.3},
  };
  std::vector<ToolFields> tools(1);
  tools[0].type = 128;
  tools[0].diameter = 0;
  tools[0].name = "NO Tool";
  for (int i = 0; i < 9; ++i) {
    ToolFields t;
    t.number = i + 1;
    t.type = rows[i].type;
    t.diameter = rows[i].diameter;
    t.name = rows[i].name;
    t.feedXY = rows[i].feedXY;
    t.feedZ = rows[i].feedZ;
    t.passDepth = rows[i].passDepth;
    t.engraveDepth = rows[i].engraveDepth;
    tools.push_back(t);
  }
  return tools;
}

// A whole design file; the defaults give the file of a fresh design at start-up.
struct DesignFields {
  std::string magic = "This is a Velnor data file";
  std::array<std::string, 5> extraText;
  int32_t version = 3;
  OrderFields order;
  int32_t mark1 = 3, mark2 = 1;
  double thickness = 0;
  std::array<double, 100> doubleParams{};
  std::array<int32_t, 100> intParams{1, 5, 0, 4};
  std::array<uint8_t, 100> byteParams{1, 1};
  int32_t cx = 15239, cy = 10160;
  DisplayFields display;
  int32_t rootTag = 1;
  ListNode root = FreshRoot(15239, 10160);
  int32_t toolCount = 10;
  std::vector<ToolFields> tools = NewDesignTools();  // records written after the count

  // The root list of a design whose panel is cx x cy (1/100 mm).
  static ListNode FreshRoot(double cx, double cy) {
    ListNode root;
    root.shape.width = cx;
    root.shape.height = cy;
    root.shape.pinX = cx / 2;
    root.shape.pinY = cy / 2;
    root.shape.pinFracX = 0.5;
    root.shape.pinFracY = 0.5;
    return root;
  }
};

// Blocks are left out as the version asks: no order block below 3, no thickness and slots below 2.
inline std::vector<uint8_t> DesignFileBytes(const DesignFields& f) {
  RecordBytes b;
  b.Str(f.magic);
  for (const std::string& s : f.extraText) b.Str(s);
  b.I32(f.version);
  if (f.version >= 3) {
    AppendOrderRecord(b, f.order);
    b.I32(f.mark1).I32(f.mark2);
  }
  if (f.version >= 2) {
    b.F64(f.thickness);
    for (int i = 0; i < 100; ++i) b.F64(f.doubleParams[i]).I32(f.intParams[i]).U8(f.byteParams[i]);
  }
  b.I32(f.cx).I32(f.cy);
  AppendDisplayRecord(b, f.display);
  b.I32(f.rootTag);
  // The list record after the tag: version, count, shape record, children.
  std::vector<uint8_t> list;
  {
    RecordBytes l;
    AppendListRecord(l, f.root);
    list.assign(l.Bytes().begin() + 4, l.Bytes().end());  // its own tag is written above
  }
  b.Raw(list);
  b.I32(f.toolCount);
  for (const ToolFields& t : f.tools) AppendToolRecord(b, t);
  return b.Bytes();
}

}  // namespace design_bytes

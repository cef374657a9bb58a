// Design files built by hand from the record layouts, field by field, so that no fixture comes
// from the writer under test. The defaults of each struct are those of a fresh design.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/record_bytes.h"

namespace design_bytes {

using fixtures::RecordBytes;

inline void F32(RecordBytes& b, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  b.U32(bits);
}

// The shape record; defaults of a new CShapeList.
struct ShapeFields {
  std::array<int32_t, 10> userInts{};
  std::array<uint8_t, 10> userBytes{};
  std::array<double, 10> userDoubles{};
  std::string name = "List";
  std::string description = "Description";
  uint32_t lineColor = 0;
  uint32_t fillColor = 0xA0A0A0;
  double lineWidth = 3.0;
  int32_t libraryMark = 0;
  uint8_t fillAlpha = 255;
  uint8_t lineAlpha = 128;
  int32_t spare1 = 0, protection = 0, state = 0x200, options = 0, spare2 = 0, mirror = 0;
  int32_t toolIndex = 5;
  float feedXY = 200, feedZ = 60;
  int32_t spindleSpeed = 3000, ncCommands = 0x406, mode = 0x50201, passes = 2, treeFlags = 0;
  double angle = 0, width = 0, height = 0, pinX = 0, pinY = 0, pinFracX = 0, pinFracY = 0;
  double paramA = 0, paramB = 0;
  double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
  double depth = 1.0;
  std::array<int32_t, 5> fontInts{};
  std::array<uint8_t, 8> fontBytes{};
  std::array<uint8_t, 32> faceName{};
};

inline void AppendShapeRecord(RecordBytes& b, const ShapeFields& f) {
  for (int32_t v : f.userInts) b.I32(v);
  for (uint8_t v : f.userBytes) b.U8(v);
  for (double v : f.userDoubles) b.F64(v);
  b.Str(f.name).Str(f.description);
  b.U32(f.lineColor).U32(f.fillColor).F64(f.lineWidth).I32(f.libraryMark);
  b.U8(f.fillAlpha).U8(f.lineAlpha);
  b.I32(f.spare1).I32(f.protection).I32(f.state).I32(f.options).I32(f.spare2).I32(f.mirror);
  b.I32(f.toolIndex);
  F32(b, f.feedXY);
  F32(b, f.feedZ);
  b.I32(f.spindleSpeed).I32(f.ncCommands).I32(f.mode).I32(f.passes).I32(f.treeFlags);
  for (double v : {f.angle, f.width, f.height, f.pinX, f.pinY, f.pinFracX, f.pinFracY, f.paramA,
                   f.paramB, f.p1x, f.p1y, f.p2x, f.p2y, f.depth}) {
    b.F64(v);
  }
  for (int32_t v : f.fontInts) b.I32(v);
  for (uint8_t v : f.fontBytes) b.U8(v);
  for (uint8_t v : f.faceName) b.U8(v);
}

// A group (a list record with its tag) and its member groups.
struct ListNode {
  ShapeFields shape;
  std::vector<ListNode> children;
};

inline void AppendListRecord(RecordBytes& b, const ListNode& node) {
  b.I32(1).I32(1).I32(static_cast<int32_t>(node.children.size()));
  AppendShapeRecord(b, node.shape);
  for (const ListNode& c : node.children) AppendListRecord(b, c);
}

// The order record; defaults of a new order.
struct OrderFields {
  int32_t version = 3;
  std::array<std::string, 14> customer;  // first name .. internal reference
  int32_t quantity = 1;
  std::array<std::string, 4> bank;       // holder, account number, bank code, bank name
  int32_t paymentMethod = -1;
  std::array<std::string, 3> card;       // holder, number, extra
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
      {1, 1.0, "Shaft fraes: 1.00 mm", 200, 20, 0.3, 0.3},
      {1, 1.5, "Shaft fraes: 1.50 mm", 350, 30, 0.3, 0.3},
      {1, 2.0, "Shaft fraes: 2.00 mm", 400, 40, 0.4, 0.4},
      {1, 2.5, "Shaft fraes: 2.50 mm", 450, 40, 0.4, 0.4},
      {1, 3.0, "Shaft fraes: 3.00 mm", 500, 40, 0.5, 0.5},
      {64, 0.2, "Engraving tool: 0.20 mm", 200, 40, 0.2, 0.12},
      {64, 0.4, "Engraving tool: 0.40 mm", 200, 40, 0.3, 0.2},
      {64, 0.6, "Engraving tool: 0.60 mm", 200, 40, 0.3, 0.3},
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

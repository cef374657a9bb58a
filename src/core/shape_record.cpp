// The shape's construction, copy, class identity and record.
#include <cassert>
#include <cstring>
#include <type_traits>

#include "core/display_list_queue.h"
#include "core/shape.h"
#include "core/shape_arena.h"

namespace {

constexpr int32_t kRecordVersion = 1;

// The fixed-width fields of the shape record after its two strings: colours to the font.
constexpr size_t kShapeRecordTailBytes = 4 + 4 + 8 + 4 + 1 + 1 + 6 * 4 + 3 * 4 + 5 * 4 + 9 * 8 + 4 * 8 + 8 + 60;

// Takes fixed-width fields one after the other out of a block of them read in one piece.
struct FieldCursor {
  const uint8_t* at;
  template <class T>
  FieldCursor& operator>>(T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(&v, at, sizeof v);
    at += sizeof v;
    return *this;
  }
};

// The cold values of the record read last: the next record with the same values shares them.
CShapeColdRef& LastReadCold() {
  static CShapeColdRef last;
  return last;
}

}  // namespace

static_assert(sizeof(CShapeCold) == 216, "CShapeCold has a new member: compare it in SameBits");
bool CShapeCold::SameBits(const CShapeCold& o) const {
  // memcmp on each member: the padding after the last is never compared.
  return std::memcmp(m_userDoubles, o.m_userDoubles, sizeof m_userDoubles) == 0 &&
         std::memcmp(&m_savedDepth, &o.m_savedDepth, sizeof m_savedDepth) == 0 &&
         std::memcmp(m_userInts, o.m_userInts, sizeof m_userInts) == 0 && m_libraryMark == o.m_libraryMark &&
         m_spare1 == o.m_spare1 && m_spare2 == o.m_spare2 && std::memcmp(&m_font, &o.m_font, sizeof m_font) == 0 &&
         std::memcmp(m_userBytes, o.m_userBytes, sizeof m_userBytes) == 0;
}

CShapeCold& CShapeColdRef::Edit() {
  if (m_block == nullptr || m_block->refs > 1) {
    Block* own = new Block{Get(), 1};
    Release();
    m_block = own;
  }
  return m_block->values;
}

void CShapeColdRef::Set(const CShapeCold& values) {
  if (Get().SameBits(values)) return;
  if (kDefaults.SameBits(values)) {
    Release();
  } else if (m_block != nullptr && m_block->refs == 1) {
    m_block->values = values;
  } else {
    Block* own = new Block{values, 1};
    Release();
    m_block = own;
  }
}

void CShapeColdRef::SetSharingWith(const CShapeCold& values, CShapeColdRef& last) {
  if (Get().SameBits(values)) return;
  if (!last.IsDefault() && last.Get().SameBits(values)) {
    *this = last;
    return;
  }
  Set(values);
  if (!IsDefault()) last = *this;
}

CShape::CShape()
    : m_toolIndex(5),
      m_feedXY(200.0f),
      m_feedZ(60.0f),
      m_spindleSpeed(3000),
      m_ncCommands(NC_SPINDLE_ON_BEFORE | NC_SPINDLE_OFF_AFTER | NC_SPINDLE_OFF_ON_RETURN),
      m_mode(int32_t{MT_CENTER} | MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE),
      m_passes(2),
      m_displayList(0),
      m_depth(1.0),
      m_description("Description"),
      m_protection(0),
      m_state(0x200),  // a new shape shows inches
      m_next(nullptr),
      m_prev(nullptr),
      m_parent(nullptr),
      m_lineColor(0),
      m_fillColor(0xA0A0A0),
      m_options(0),
      m_mirror(0),
      m_treeFlags(TREE_LEAF),
      m_fillAlpha(255),
      m_lineAlpha(128),
      m_width(0),
      m_height(0),
      m_angle(0),
      m_pinX(0),
      m_pinY(0),
      m_pinFracX(0),
      m_pinFracY(0),
      m_paramA(0),
      m_paramB(0),
      m_point1(0.0, 0.0),
      m_point2(0.0, 0.0),
      m_lineWidth(3.0),
      m_savedWidth(0),
      m_savedHeight(0),
      m_savedAngle(0),
      m_savedPinX(0),
      m_savedPinY(0),
      m_savedPinFracX(0),
      m_savedPinFracY(0),
      m_savedParamA(0),
      m_savedParamB(0),
      m_savedPoint1(0.0, 0.0),
      m_savedPoint2(0.0, 0.0),
      m_savedLineWidth(3.0),
      m_owner(nullptr),
      m_pickName(0),
      m_savedProtection(0),
      m_protectionSuspended(0) {}

// Member-wise, so a snapshot of a large design pays no default construction before the copy.
// What CopyFrom leaves a fresh copy with is kept: no links, pick name 0, empty caches, no
// display list and no suspended locks.
CShape::CShape(const CShape& other)
    : m_toolIndex(other.m_toolIndex),
      m_feedXY(other.m_feedXY),
      m_feedZ(other.m_feedZ),
      m_spindleSpeed(other.m_spindleSpeed),
      m_ncCommands(other.m_ncCommands),
      m_mode(other.m_mode),
      m_passes(other.m_passes),
      m_displayList(0),
      m_depth(other.m_depth),
      m_name(other.m_name),
      m_description(other.m_description),
      m_protection(other.m_protection),
      m_state(other.m_state),
      m_next(nullptr),
      m_prev(nullptr),
      m_parent(nullptr),
      m_lineColor(other.m_lineColor),
      m_fillColor(other.m_fillColor),
      m_options(other.m_options),
      m_mirror(other.m_mirror),
      m_treeFlags(other.m_treeFlags),
      m_fillAlpha(other.m_fillAlpha),
      m_lineAlpha(other.m_lineAlpha),
      m_width(other.m_width),
      m_height(other.m_height),
      m_angle(other.m_angle),
      m_pinX(other.m_pinX),
      m_pinY(other.m_pinY),
      m_pinFracX(other.m_pinFracX),
      m_pinFracY(other.m_pinFracY),
      m_paramA(other.m_paramA),
      m_paramB(other.m_paramB),
      m_point1(other.m_point1),
      m_point2(other.m_point2),
      m_lineWidth(other.m_lineWidth),
      m_savedWidth(other.m_savedWidth),
      m_savedHeight(other.m_savedHeight),
      m_savedAngle(other.m_savedAngle),
      m_savedPinX(other.m_savedPinX),
      m_savedPinY(other.m_savedPinY),
      m_savedPinFracX(other.m_savedPinFracX),
      m_savedPinFracY(other.m_savedPinFracY),
      m_savedParamA(other.m_savedParamA),
      m_savedParamB(other.m_savedParamB),
      m_savedPoint1(other.m_savedPoint1),
      m_savedPoint2(other.m_savedPoint2),
      m_savedLineWidth(other.m_savedLineWidth),
      m_owner(nullptr),
      m_cold(other.m_cold),
      m_pickName(0),
      m_savedProtection(0),
      m_protectionSuspended(0) {}

CShape& CShape::CopyFrom(const CShape& other) {
  if (&other == this) return *this;
  m_cold = other.m_cold;
  m_name = other.m_name;
  m_description = other.m_description;
  // The source's links are never taken (a fresh copy has none). A shape that sits in a chain
  // keeps its own: clearing them would leave its siblings and its list pointing at a shape that
  // no longer knows them.
  m_lineColor = other.m_lineColor;
  m_fillColor = other.m_fillColor;
  m_lineWidth = other.m_lineWidth;
  m_fillAlpha = other.m_fillAlpha;
  m_lineAlpha = other.m_lineAlpha;
  m_protection = other.m_protection;
  m_state = other.m_state;
  m_options = other.m_options;
  m_mirror = other.m_mirror;
  m_toolIndex = other.m_toolIndex;
  m_feedXY = other.m_feedXY;
  m_feedZ = other.m_feedZ;
  m_spindleSpeed = other.m_spindleSpeed;
  m_ncCommands = other.m_ncCommands;
  m_mode = other.m_mode;
  m_passes = other.m_passes;
  m_treeFlags = other.m_treeFlags;
  m_angle = other.m_angle;
  m_width = other.m_width;
  m_height = other.m_height;
  m_pinX = other.m_pinX;
  m_pinY = other.m_pinY;
  m_pinFracX = other.m_pinFracX;
  m_pinFracY = other.m_pinFracY;
  m_paramA = other.m_paramA;
  m_paramB = other.m_paramB;
  m_point1 = other.m_point1;
  m_point2 = other.m_point2;
  m_depth = other.m_depth;
  m_savedWidth = other.m_savedWidth;
  m_savedHeight = other.m_savedHeight;
  m_savedAngle = other.m_savedAngle;
  m_savedPinX = other.m_savedPinX;
  m_savedPinY = other.m_savedPinY;
  m_savedPinFracX = other.m_savedPinFracX;
  m_savedPinFracY = other.m_savedPinFracY;
  m_savedParamA = other.m_savedParamA;
  m_savedParamB = other.m_savedParamB;
  m_savedPoint1 = other.m_savedPoint1;
  m_savedPoint2 = other.m_savedPoint2;
  m_savedLineWidth = other.m_savedLineWidth;
  m_pickName = 0;
  NoteNamesChanged();
  // The geometry is other's now; the drawing's caches are left to the caller.
  m_pickBoundsRevision = 0;
  ForgetOwnersPickBounds();
  return *this;
}

CShape::~CShape() {
  // A shape deleted while still linked leaves its chain first, so no list keeps a pointer
  // to it; its own list's deletion clears the owner before and skips this.
  if (m_owner != nullptr) CShape::Unlink();
  // Only the list goes to the queue: a shape made later at this address takes a new revision
  // of its own, so none is drawn for this one (a design's release then reads less of each shape).
  if (m_displayList != 0) QueueDisplayListForDeletion(m_displayList);
}

uint64_t CShape::NewDrawRevision() {
  static uint64_t last = 0;
  return ++last;
}

void CShape::ReleaseDisplayList() {
  m_drawRevision = NewDrawRevision();
  // The groups' pick bounds hold this shape's.
  ForgetOwnersPickBounds();
  if (m_displayList != 0) {
    QueueDisplayListForDeletion(m_displayList);
    m_displayList = 0;
  }
}

const CRuntimeClass* CShape::GetRuntimeClass() const { return RuntimeClassOf<CShape>(); }

void CShape::SerializeHeader(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(GetType()) << kRecordVersion;
  } else {
    int32_t version = 0;
    ar >> version;  // stored as 1 and never compared
  }
  SerializeShapeRecord(ar);
}

void CShape::Serialize(CArchive& ar) {
  SerializeHeader(ar);
  if (ar.IsLoading()) SaveState();
}

void CShape::SerializeShapeRecord(CArchive& ar) {
  if (ar.IsStoring()) {
    const CShapeCold& cold = Cold();
    for (int32_t v : cold.m_userInts) ar << v;
    for (uint8_t v : cold.m_userBytes) ar << v;
    for (double v : cold.m_userDoubles) ar << v;
    ar << m_name << m_description;
    ar << m_lineColor << m_fillColor << m_lineWidth << cold.m_libraryMark;
    ar << m_fillAlpha << m_lineAlpha;
    ar << cold.m_spare1 << m_protection << m_state << m_options << cold.m_spare2 << m_mirror;
    ar << m_toolIndex << m_feedXY << m_feedZ;
    ar << m_spindleSpeed << m_ncCommands << m_mode << m_passes << m_treeFlags;
    ar << m_angle << m_width << m_height << m_pinX << m_pinY << m_pinFracX << m_pinFracY << m_paramA << m_paramB;
    ar << m_point1.x << m_point1.y << m_point2.x << m_point2.y;
    ar << m_depth;
    const LOGFONT& font = cold.m_font;
    ar << font.lfHeight << font.lfWidth << font.lfEscapement << font.lfOrientation << font.lfWeight;
    ar << font.lfItalic << font.lfUnderline << font.lfStrikeOut << font.lfCharSet << font.lfOutPrecision
       << font.lfClipPrecision << font.lfQuality << font.lfPitchAndFamily;
    ar.Write(font.lfFaceName, sizeof font.lfFaceName);
  } else {
    // The fixed-width runs before and after the two strings are read in one piece each: a large
    // design is mostly these records. The archive's order is the host's (little-endian).
    // The cold values are gathered apart (the depth twin, not stored, stays) and shared with the
    // record before when they are the same.
    CShapeCold cold = Cold();
    ar.Read(cold.m_userInts, sizeof cold.m_userInts);
    ar.Read(cold.m_userBytes, sizeof cold.m_userBytes);
    ar.Read(cold.m_userDoubles, sizeof cold.m_userDoubles);
    ar >> m_name >> m_description;
    uint8_t scratch[kShapeRecordTailBytes];
    const uint8_t* const block = ar.ReadBlock(sizeof scratch, scratch);
    FieldCursor tail{block};
    tail >> m_lineColor >> m_fillColor >> m_lineWidth >> cold.m_libraryMark;
    tail >> m_fillAlpha >> m_lineAlpha;
    tail >> cold.m_spare1 >> m_protection >> m_state >> m_options >> cold.m_spare2 >> m_mirror;
    NoteNamesChanged();
    tail >> m_toolIndex >> m_feedXY >> m_feedZ;
    tail >> m_spindleSpeed >> m_ncCommands >> m_mode >> m_passes >> m_treeFlags;
    tail >> m_angle >> m_width >> m_height >> m_pinX >> m_pinY >> m_pinFracX >> m_pinFracY >> m_paramA >> m_paramB;
    tail >> m_point1.x >> m_point1.y >> m_point2.x >> m_point2.y;
    tail >> m_depth;
    LOGFONT& font = cold.m_font;
    tail >> font.lfHeight >> font.lfWidth >> font.lfEscapement >> font.lfOrientation >> font.lfWeight;
    tail >> font.lfItalic >> font.lfUnderline >> font.lfStrikeOut >> font.lfCharSet >> font.lfOutPrecision >>
        font.lfClipPrecision >> font.lfQuality >> font.lfPitchAndFamily;
    // All 32 bytes as stored, zero or not; readers of the name go through GetFaceName.
    tail >> font.lfFaceName;
    assert(tail.at == block + kShapeRecordTailBytes);
    m_cold.SetSharingWith(cold, LastReadCold());
  }
}

std::string CShape::GetFaceName() const {
  const LOGFONT& font = Cold().m_font;
  return std::string(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
}

std::string CShape::GetClassName() const { return kClassName; }

CShape* CShape::Clone() const { return new CShape(*this); }

CShape* CShape::CloneIn(CShapeArena& arena) const { return arena.Place(*this); }

int CShape::GetType() const { return kType; }

int CShape::CountLeaves() const { return 1; }

int CShape::GetChildCount() const { return 1; }

BOOL CShape::IsGlyphBreak(int) const { return FALSE; }

BOOL CShape::IsGroup() const { return FALSE; }

BOOL CShape::IsOpenPath() const { return FALSE; }

BOOL CShape::IsLineLike() const { return FALSE; }

BOOL CShape::IsThruHole() const { return (m_mode & MT_THRU_HOLE) != 0 ? TRUE : FALSE; }

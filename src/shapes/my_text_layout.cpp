// The text's parameters and its layout: lines of glyphs hung from the box's upper edge, spaced and
// aligned in whole hundredths of a millimetre, each glyph mirrored about its pen line into the
// panel's y-up frame.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/geometry.h"
#include "platform/glyph_source.h"
#include "shapes/my_text.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

int32_t ClampToInt32(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

struct LayoutPoint {
  int64_t x, y;
};

}  // namespace

void CmyText::SetTextHeight(double mm) { m_userDoubles[0] = mm > kMaxTextHeight ? kMaxTextHeight : mm; }

void CmyText::SetLetterSpacing(int percent) {
  m_userInts[0] = percent > kMaxLetterSpacing ? kMaxLetterSpacing : percent;
}

void CmyText::SetLineSpacing(int percent) { m_userInts[1] = percent > kMaxLineSpacing ? kMaxLineSpacing : percent; }

int CmyText::CountLines() const {
  const std::string& t = m_name;
  if (t.empty()) return 0;
  int lines = 1;
  for (size_t i = 0; i < t.size(); ++i) {
    const char before = i > 0 ? t[i - 1] : '\0';
    if ((t[i] == kLF && before != kCR) || (t[i] == kCR && before != kLF)) ++lines;
  }
  return lines;
}

void CmyText::RebuildPoints() { RebuildPointsWith(GetGlyphSource()); }

void CmyText::RebuildPointsWith(IGlyphSource& source) {
  // 1. The box in integers, as a device rectangle: top the panel's lower edge, bottom its upper.
  const RECT r = CDRectToCRect(GetRect());
  const int64_t boxLeft = std::min(r.left, r.right), boxRight = std::max(r.left, r.right);
  const int64_t boxLower = std::min(r.top, r.bottom), boxUpper = std::max(r.top, r.bottom);

  // 2. The font at the text's height; one that cannot be made leaves the outline as it is.
  const double cell = GetTextHeight() * 100;
  if (!(cell >= 1 && cell < 2147483648.0)) return;
  m_font.lfHeight = static_cast<int32_t>(cell);
  if (!source.SelectFont(m_font)) return;
  const int64_t fontHeight = m_font.lfHeight;

  // 3. The pen at the upper left corner.
  int64_t penX = boxLeft, penY = boxUpper;

  CArray<POINT> out;
  CArray<BYTE> types;
  const std::string& text = m_name;
  const int len = static_cast<int>(text.size());
  if (len > 0) {
    // 4.-6. The whole text's extent gives the average character width and the spacing extras.
    const GlyphPoint extent = MeasureText(source, text.data(), len);
    const int64_t chars = len - CountLines();
    const int64_t average = chars > 0 ? extent.x / chars : extent.x;
    const int64_t letterExtra = (int64_t{GetLetterSpacing()} - 100) * average / 100;
    const int64_t lineExtra = (int64_t{GetLineSpacing()} - 100) * extent.y / 100;
    const int64_t boxWidth = boxRight - boxLeft;

    std::vector<LayoutPoint> points;
    points.reserve(static_cast<size_t>(len) * 64);
    types.reserve(points.capacity());
    std::vector<GlyphPoint> path;
    std::vector<uint8_t> pathTypes;
    size_t lineStart = 0;
    int64_t lineWidth = 0;
    // 9. The end of a line: its last letter takes no extra, then the horizontal alignment.
    const auto endLine = [&]() {
      lineWidth -= letterExtra;
      int64_t shift = 0;
      if (GetHAlign() == TEXT_CENTER) shift = (boxWidth - lineWidth) / 2;
      if (GetHAlign() == TEXT_RIGHT) shift = boxWidth - lineWidth;
      for (size_t i = lineStart; i < points.size(); ++i) points[i].x += shift;
      lineStart = points.size();
      penX = boxLeft;
      lineWidth = 0;
    };

    // 8. Character by character.
    for (int i = 0; i < len; ++i) {
      const char ch = text[static_cast<size_t>(i)];
      if (ch == kCR) {
        penY -= fontHeight + lineExtra;
        // The LF of a CR LF pair; a lone CR keeps the character after it.
        if (i + 1 < len && text[static_cast<size_t>(i) + 1] == kLF) ++i;
        endLine();
        continue;
      }
      const bool read = GetTextPath(source, &ch, 1, ClampToInt32(penX), ClampToInt32(penY), path, pathTypes);
      if (!read) break;  // the outline ends with the glyphs laid out so far
      for (size_t k = 4; k < path.size(); ++k) {
        points.push_back({path[k].x, 2 * penY - path[k].y});
        types.push_back(pathTypes[k]);
      }
      const int64_t advance = int64_t{path[2].x} - path[0].x;
      penX += advance + letterExtra;
      lineWidth += advance + letterExtra;
    }
    endLine();

    // 10. The vertical alignment of the block of lines.
    penY -= fontHeight;
    int64_t shift = 0;
    if (GetVAlign() == TEXT_VCENTER) shift = (penY - boxLower) / 2;
    if (GetVAlign() == TEXT_BOTTOM) shift = penY - boxLower;
    out.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      out[i].x = ClampToInt32(points[i].x);
      out[i].y = ClampToInt32(points[i].y - shift);
    }
  }

  // 11. Stored as fractions of the box, which stays as it is.
  SetGlyphPoints(out, std::move(types));
}

void CmyText::ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry) {
  CShape::ApplyChanges(old, edited, geometry);
  RebuildPoints();
}

void CmyText::FitToRect(const CDRect& rect, int flag) {
  if (flag == 0) {
    CShape::FitToRect(rect, 1);
    return;
  }
  CShape::FitToRect(rect, 0);
  RebuildPoints();
  // The box moved without its caches dropped; a layout that could not run must not keep them.
  InvalidateCache();
}

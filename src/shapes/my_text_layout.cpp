// The text's parameters and its layout: lines of glyphs hung from the box's upper edge, spaced and
// aligned in whole hundredths of a millimetre, each glyph mirrored about its pen line into the
// panel's y-up frame.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/geometry.h"
#include "platform/glyph_source.h"
#include "shapes/my_text.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

// Pen positions inside this leave room for any glyph coordinate below 2^30 units.
constexpr int64_t kSafePen = int64_t{1} << 30;

int32_t ClampToInt32(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

void CmyText::SetTextHeight(double mm) { EditCold().m_userDoubles[0] = mm > kMaxTextHeight ? kMaxTextHeight : mm; }

void CmyText::SetLetterSpacing(int percent) {
  EditCold().m_userInts[0] = percent > kMaxLetterSpacing ? kMaxLetterSpacing : percent;
}

void CmyText::SetLineSpacing(int percent) {
  EditCold().m_userInts[1] = percent > kMaxLineSpacing ? kMaxLineSpacing : percent;
}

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
  const auto cellHeight = static_cast<int32_t>(cell);
  if (Cold().m_font.lfHeight != cellHeight) EditCold().m_font.lfHeight = cellHeight;
  if (!source.SelectFont(Cold().m_font)) return;
  const int64_t fontHeight = Cold().m_font.lfHeight;

  // 3. The pen at the upper left corner.
  int64_t penX = boxLeft, penY = boxUpper;

  // The points and types of every layout go through these, which keep their memory for the next.
  thread_local CArray<POINT> out;
  thread_local CArray<BYTE> types;
  out.clear();
  types.clear();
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

    auto* cache = dynamic_cast<CGlyphCache*>(&source);
    GlyphShape scratch;
    size_t lineStart = 0;
    int64_t lineWidth = 0;
    // 9. The end of a line: its last letter takes no extra, then the horizontal alignment.
    const auto endLine = [&]() {
      lineWidth -= letterExtra;
      int64_t shift = 0;
      if (GetHAlign() == TEXT_CENTER) shift = (boxWidth - lineWidth) / 2;
      if (GetHAlign() == TEXT_RIGHT) shift = boxWidth - lineWidth;
      if (shift != 0)
        for (size_t i = lineStart; i < out.size(); ++i) out[i].x = ClampToInt32(int64_t{out[i].x} + shift);
      lineStart = out.size();
      penX = boxLeft;
      lineWidth = 0;
    };

    // 8. Character by character: each glyph's path as GetTextPath draws it at the pen, without its
    // four background corners, mirrored about the pen line (y := 2 pen y - y).
    for (int i = 0; i < len; ++i) {
      const char ch = text[static_cast<size_t>(i)];
      if (ch == kCR) {
        penY -= fontHeight + lineExtra;
        // The LF of a CR LF pair; a lone CR keeps the character after it.
        if (i + 1 < len && text[static_cast<size_t>(i) + 1] == kLF) ++i;
        endLine();
        continue;
      }
      bool read = false;
      const GlyphShape* g = nullptr;
      if (cache != nullptr) {
        g = cache->Glyph(static_cast<uint8_t>(ch), read);
      } else {
        read = source.LoadGlyph(static_cast<uint8_t>(ch), scratch);
        g = &scratch;
      }
      if (g == nullptr || !read) break;  // the outline ends with the glyphs laid out so far
      const size_t at = out.size();
      const size_t n = g->points.size();
      out.resize(at + n);
      POINT* o = out.data() + at;
      const GlyphPoint* q = g->points.data();
      if (penX > -kSafePen && penX < kSafePen && penY > -kSafePen && penY < kSafePen) {
        // Glyph coordinates stay far below the margin, so the sums fit an int.
        const auto px = static_cast<int32_t>(penX), py = static_cast<int32_t>(penY);
        for (size_t k = 0; k < n; ++k) {
          o[k].x = px + q[k].x;
          o[k].y = py - q[k].y;
        }
      } else {
        for (size_t k = 0; k < n; ++k) {
          o[k].x = ClampToInt32(penX + q[k].x);
          o[k].y = ClampToInt32(penY - q[k].y);
        }
      }
      types.insert(types.end(), g->types.begin(), g->types.end());
      penX += g->advance + letterExtra;
      lineWidth += g->advance + letterExtra;
    }
    endLine();

    // 10. The vertical alignment of the block of lines.
    penY -= fontHeight;
    int64_t shift = 0;
    if (GetVAlign() == TEXT_VCENTER) shift = (penY - boxLower) / 2;
    if (GetVAlign() == TEXT_BOTTOM) shift = penY - boxLower;
    if (shift != 0)
      for (POINT& p : out) p.y = ClampToInt32(int64_t{p.y} - shift);
  }

  // 11. Stored as fractions of the box, which stays as it is.
  SetGlyphPoints(out, types);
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

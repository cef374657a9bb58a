// The glyph cache, the program's glyph source, and text paths built from glyphs.
#include "platform/glyph_source.h"

#include <cstring>

#include "platform/freetype_glyph_source.h"

// Orders fonts by their raw bytes. The order has no meaning beyond being consistent, and bytes
// after the face name's terminating zero count as well.
bool CGlyphCache::FontLess::operator()(const LOGFONT& a, const LOGFONT& b) const {
  return std::memcmp(&a, &b, sizeof(LOGFONT)) < 0;
}

// A font's first request goes to the engine and its outcome is stored, failure included. A
// repeated request only moves m_current and leaves the engine on whatever font it had.
bool CGlyphCache::SelectFont(const LOGFONT& lf) {
  auto it = m_fonts.find(lf);
  if (it == m_fonts.end()) {
    auto font = std::make_unique<Font>();
    font->ok = m_engine.SelectFont(lf);
    font->cellHeight = font->ok ? m_engine.CellHeight() : 0;
    it = m_fonts.emplace(lf, std::move(font)).first;
    m_engineFont = lf;
    m_engineHasFont = it->second->ok;
  }
  m_currentFont = lf;
  m_current = it->second->ok ? it->second.get() : nullptr;
  return m_current != nullptr;
}

int32_t CGlyphCache::CellHeight() const { return m_current != nullptr ? m_current->cellHeight : 0; }

const GlyphShape* CGlyphCache::Glyph(uint8_t ch, bool& outlineOk) {
  outlineOk = false;
  if (m_current == nullptr) return nullptr;
  Entry& e = m_current->glyphs[ch];
  if (!e.loaded) {
    // After selecting A, B and A again the engine still has B. It is switched back only when a
    // glyph of A is missing from the cache.
    if (!m_engineHasFont || std::memcmp(&m_engineFont, &m_currentFont, sizeof(LOGFONT)) != 0) {
      m_engineFont = m_currentFont;
      m_engineHasFont = m_engine.SelectFont(m_currentFont);
      // The entry stays unloaded, so the next call tries again.
      if (!m_engineHasFont) return nullptr;
    }
    e.outlineOk = m_engine.LoadGlyph(ch, e.shape);
    // Set for unreadable glyphs too; their advance and outlineOk = false are then served from the
    // cache.
    e.loaded = true;
  }
  outlineOk = e.outlineOk;
  return &e.shape;
}

bool CGlyphCache::LoadGlyph(uint8_t ch, GlyphShape& out) {
  bool ok = false;
  const GlyphShape* g = Glyph(ch, ok);
  if (g == nullptr) {
    out = GlyphShape{};
    return false;
  }
  out = *g;
  return ok;
}

void CGlyphCache::Clear() {
  m_fonts.clear();
  // m_current points into the map just emptied. Callers must select a font again before asking for
  // glyphs.
  m_current = nullptr;
  m_engineHasFont = false;
}

// ---- The program's source ------------------------------------------------------------------

namespace {

IGlyphSource* g_installed = nullptr;

}  // namespace

CGlyphCache& GetSystemGlyphCache() {
  // The engine comes first because the cache refers to it; statics are destroyed in reverse order,
  // so it also outlives the cache.
  static CFreeTypeGlyphSource engine;
  static CGlyphCache cache(engine);
  return cache;
}

IGlyphSource& GetGlyphSource() { return g_installed != nullptr ? *g_installed : GetSystemGlyphCache(); }

IGlyphSource* SetGlyphSource(IGlyphSource* source) {
  IGlyphSource* previous = g_installed;
  g_installed = source;
  return previous;
}

// ---- Text paths ----------------------------------------------------------------------------

namespace {

// The glyph of ch from the source: the cache's own copy when there is a cache, else loaded into
// scratch. nullptr when the source has no font.
const GlyphShape* GlyphOf(IGlyphSource& source, CGlyphCache* cache, uint8_t ch, GlyphShape& scratch, bool& ok) {
  if (cache != nullptr) return cache->Glyph(ch, ok);
  ok = source.LoadGlyph(ch, scratch);
  return &scratch;
}

}  // namespace

GlyphPoint MeasureText(IGlyphSource& source, const char* bytes, int n) {
  GlyphPoint extent{0, source.CellHeight()};
  GlyphShape scratch;
  // With a cache, glyphs are read in place by pointer, which saves copying two vectors per
  // character.
  auto* cache = dynamic_cast<CGlyphCache*>(&source);
  for (int i = 0; i < n; ++i) {
    bool ok = false;
    if (const GlyphShape* g = GlyphOf(source, cache, static_cast<uint8_t>(bytes[i]), scratch, ok))
      extent.x += g->advance;
  }
  return extent;
}

bool GetTextPath(IGlyphSource& source, const char* bytes, int n, int x, int y, std::vector<GlyphPoint>& pts,
                 std::vector<uint8_t>& types) {
  // The box comes first in the path and needs the full width, so the text is measured before any
  // contour is added.
  const GlyphPoint extent = MeasureText(source, bytes, n);
  pts.assign({{x, y}, {x + extent.x, y}, {x + extent.x, y + extent.y}, {x, y + extent.y}});
  types.assign({PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE});
  GlyphShape scratch;
  auto* cache = dynamic_cast<CGlyphCache*>(&source);
  int penX = x;
  for (int i = 0; i < n; ++i) {
    bool ok = false;
    const GlyphShape* g = GlyphOf(source, cache, static_cast<uint8_t>(bytes[i]), scratch, ok);
    if (g == nullptr || !ok) return false;
    // Glyph points are relative to their cell. For a text at x = 10 with advances 50 and 30, the
    // second glyph is shifted by 60 and the box ends at 90.
    for (const GlyphPoint& p : g->points) pts.push_back({penX + p.x, y + p.y});
    types.insert(types.end(), g->types.begin(), g->types.end());
    penX += g->advance;
  }
  return true;
}

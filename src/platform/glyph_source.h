// Glyph outlines of a system font, in place of the text paths of the old drawing layer: one
// interface for the font engine (FreeType behind fontconfig in the program, a fake in tests), a
// cache over it that all texts of a run share, and the path of a text drawn at a pen position
// as that layer delivered it (the background box first, then the flattened contours).
//
// Device units: integers, one unit per 1/100 mm, y pointing down, the text aligned at its top
// left. Every contour starts with PT_MOVETO and ends on its start point again, typed
// PT_LINETO | PT_CLOSEFIGURE.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/compat.h"

// Path point types as the old layer stored them; texts keep one per vertex.
enum PathPointType : uint8_t {
  PT_CLOSEFIGURE = 1,
  PT_LINETO = 2,
  PT_MOVETO = 6,
};

struct GlyphPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const GlyphPoint&, const GlyphPoint&) = default;
};

// One character of the current font: its advance and its flattened contours, relative to the
// top-left corner of its cell (y down).
struct GlyphShape {
  int32_t advance = 0;
  std::vector<GlyphPoint> points;
  std::vector<uint8_t> types;
};

class IGlyphSource {
 public:
  virtual ~IGlyphSource() = default;
  // Makes the font that lf describes current; its lfHeight is the cell height in device units.
  // false when the font cannot be made (the current font is then undefined).
  virtual bool SelectFont(const LOGFONT& lf) = 0;
  // The cell height of the current font in device units.
  virtual int32_t CellHeight() const = 0;
  // The glyph of one cp1252 byte in the current font into out. false when its outline cannot
  // be read; its advance is set in either case.
  virtual bool LoadGlyph(uint8_t ch, GlyphShape& out) = 0;
};

// The glyphs of every font once asked for, kept for the run: a font and a glyph are asked of the
// engine only the first time. The engine must outlive the cache.
class CGlyphCache : public IGlyphSource {
 public:
  explicit CGlyphCache(IGlyphSource& engine) : m_engine(engine) {}

  bool SelectFont(const LOGFONT& lf) override;
  int32_t CellHeight() const override;
  bool LoadGlyph(uint8_t ch, GlyphShape& out) override;

  // The cached glyph of ch in the current font, loaded on first use; nullptr without a font.
  // The pointer stays valid until Clear.
  const GlyphShape* Glyph(uint8_t ch, bool& outlineOk);
  // Forgets every font and glyph.
  void Clear();

 private:
  struct Entry {
    GlyphShape shape;
    bool loaded = false;
    bool outlineOk = false;
  };
  struct Font {
    bool ok = false;
    int32_t cellHeight = 0;
    Entry glyphs[256];
  };
  struct FontLess {
    bool operator()(const LOGFONT& a, const LOGFONT& b) const;
  };

  IGlyphSource& m_engine;
  std::map<LOGFONT, std::unique_ptr<Font>, FontLess> m_fonts;
  Font* m_current = nullptr;
  LOGFONT m_currentFont{};
  // The font the engine has current; the engine is switched only for a glyph not yet cached.
  LOGFONT m_engineFont{};
  bool m_engineHasFont = false;
};

// The glyph source of the program: a cache over the fontconfig-matched FreeType engine, made on
// first use. Tests install their own with SetGlyphSource.
IGlyphSource& GetGlyphSource();
// Makes source the one GetGlyphSource returns (nullptr: the program's own again); returns the one
// it replaces (nullptr when that was the program's own). The caller keeps ownership.
IGlyphSource* SetGlyphSource(IGlyphSource* source);
// The program's own cache (GetGlyphSource without an installed source).
CGlyphCache& GetSystemGlyphCache();

// The width (sum of the advances) and the height (the cell height) of the text's background box.
// Glyphs whose outline cannot be read still count with their advance.
GlyphPoint MeasureText(IGlyphSource& source, const char* bytes, int n);
// The path of bytes drawn at (x, y): the four corners of the background box (x, y), (x + W, y),
// (x + W, y + H), (x, y + H) typed MOVETO, LINETO, LINETO, LINETO | CLOSEFIGURE, then each
// character's contours at its pen position. pts and types are replaced. false when a glyph's
// outline cannot be read (the path then holds the glyphs before it).
bool GetTextPath(IGlyphSource& source, const char* bytes, int n, int x, int y, std::vector<GlyphPoint>& pts,
                 std::vector<uint8_t>& types);

// The font engine of the program: a LOGFONT matched to a font file through fontconfig, its glyphs
// read with FreeType and flattened here, scaled so that lfHeight is the cell height (ascent plus
// descent of the font's Windows metrics), as the old layer sized its fonts.
#pragma once

#include <memory>
#include <string>

#include "platform/glyph_source.h"

using FcConfigHandle = struct _FcConfig;

// The largest distance, in device units, between a flattened curve and its chords.
constexpr double kTextFlattenTolerance = 0.5;

class CFreeTypeGlyphSource : public IGlyphSource {
 public:
  // Matches in config (nullptr: fontconfig's current configuration); the configuration must
  // outlive the source.
  explicit CFreeTypeGlyphSource(FcConfigHandle* config = nullptr);
  ~CFreeTypeGlyphSource() override;
  CFreeTypeGlyphSource(const CFreeTypeGlyphSource&) = delete;
  CFreeTypeGlyphSource& operator=(const CFreeTypeGlyphSource&) = delete;

  // false for an lfHeight below 1, when no scalable font matches, or on a FreeType error.
  bool SelectFont(const LOGFONT& lf) override;
  int32_t CellHeight() const override;
  bool LoadGlyph(uint8_t ch, GlyphShape& out) override;

  // The file of the current font ("" without one), for tests of the matching.
  std::string CurrentFile() const;

  // The raw outline of ch in the current font walked by FreeType's decomposition with empty
  // callbacks, nothing kept: the cost of reading a glyph, for the benchmark's floor. false when it
  // cannot be read.
  bool DecomposeOnly(uint8_t ch);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// LOGFONT to font file through fontconfig, glyph outlines through FreeType, flattened here.
#include "platform/freetype_glyph_source.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "platform/cp1252.h"

namespace {

// Half away from zero, as every coordinate of the model is rounded; clamped to the int range.
int32_t RoundHalfAway(double v) {
  // A NaN fails comparison with itself. It is caught first because converting it to an integer is
  // undefined.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(std::round(v));
}

// The face name up to its terminating zero, never past the 32 stored bytes.
std::string FaceNameOf(const LOGFONT& lf) {
  const void* end = std::memchr(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  // The stored name need not be terminated: a name that fills the whole array has no zero, and its
  // length is then the array size.
  const size_t n =
      end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - lf.lfFaceName) : sizeof lf.lfFaceName;
  return std::string(lf.lfFaceName, n);
}

// The generic family of the pitch-and-family byte's high nibble, or nullptr.
const char* GenericFamily(uint8_t pitchAndFamily) {
  switch (pitchAndFamily & 0xF0) {
    case 0x10:
      return "serif";
    case 0x20:
      return "sans-serif";
    case 0x30:
      return "monospace";
    case 0x40:
      return "cursive";
    case 0x50:
      return "fantasy";
    default:
      return nullptr;
  }
}

constexpr uint8_t kSymbolCharset = 2;

// A matched font: its file and face index, and the synthesis fontconfig asks for.
struct Match {
  // Stays false when no candidate could be opened. Such a match is cached as well, so the search
  // is not repeated.
  bool ok = false;
  std::string file;
  int index = 0;
  bool embolden = false;
  bool hasMatrix = false;
  FT_Matrix matrix{};
};

// Curves flattened in device space and the contours collected as rounded points.
struct Flattener {
  // s turns font units into device units, sx stretches x on top of that, and ascent is the
  // distance from the cell's top to the baseline.
  double s = 1, sx = 1, ascent = 0;
  // The current pen position before rounding. Curves start from it, so rounding errors do not
  // build up along a contour.
  double lastX = 0, lastY = 0;
  std::vector<GlyphPoint>* points = nullptr;
  std::vector<uint8_t>* types = nullptr;
  // Index in points where the current contour begins. Everything before it belongs to finished
  // contours.
  size_t contourStart = 0;
  bool open = false;

  // Outline coordinates carry six fraction bits, hence the division by 64.
  double X(const FT_Vector& v) const { return v.x / 64.0 * s * sx; }
  // Flips the y-up font frame to y down from the cell's top. With ascent 90 and s 0.05, a point
  // 1000 units above the baseline lands at 90 - 50 = 40.
  double Y(const FT_Vector& v) const { return ascent - v.y / 64.0 * s; }

  void Add(double x, double y) {
    const GlyphPoint p{RoundHalfAway(x), RoundHalfAway(y)};
    // The comparison stays inside the current contour, so a contour that begins where the previous
    // one ended still gets its start point.
    if (points->size() > contourStart && points->back() == p) return;  // a duplicate adds no edge
    points->push_back(p);
    // Every point goes in as a line end. Close retypes the first one once the contour is known to
    // be kept.
    types->push_back(PT_LINETO);
  }
  // Ends the open contour on its start point; one of fewer than three distinct points is dropped.
  void Close() {
    if (!open) return;
    open = false;
    // An outline that already returned to its start would repeat that point. A B C A becomes A B C
    // here and gets its closing A below; A B A shrinks to two points and is dropped.
    if (points->size() > contourStart + 1 && points->back() == (*points)[contourStart]) {
      points->pop_back();
      types->pop_back();
    }
    if (points->size() - contourStart < 3) {
      // Cutting both arrays back to the contour's start keeps points and types the same length and
      // leaves earlier contours as they were.
      points->resize(contourStart);
      types->resize(contourStart);
      return;
    }
    points->push_back((*points)[contourStart]);
    types->push_back(PT_LINETO | PT_CLOSEFIGURE);
    (*types)[contourStart] = PT_MOVETO;
  }
  void MoveTo(double x, double y) {
    // The decomposition reports no end of a contour, so each new start closes the one before. The
    // last contour needs a separate Close after the walk.
    Close();
    contourStart = points->size();
    open = true;
    Add(x, y);
    lastX = x;
    lastY = y;
  }
  void LineTo(double x, double y) {
    Add(x, y);
    lastX = x;
    lastY = y;
  }
  // The smallest step count whose square reaches m, held between 1 and 256. For m = 10 the root
  // 3.16 gives 4 steps; zero and NaN give 1.
  static int Steps(double m) {
    const double n = std::ceil(std::sqrt(m));
    if (!(n >= 1)) return 1;
    return n > 256 ? 256 : static_cast<int>(n);
  }
  void ConicTo(double cx, double cy, double x, double y) {
    // The chord error of n even steps on a quadratic is |P0 - 2C + P1| / (4 n^2).
    const double m = std::hypot(lastX - 2 * cx + x, lastY - 2 * cy + y) / (4 * kTextFlattenTolerance);
    // From (0, 0) over control point (50, 100) to (100, 0), the second difference has length 200.
    // That makes m = 200 / (4 * 0.5) = 100 and n = 10, where the chord error is exactly the
    // tolerance.
    const int n = Steps(m);
    const double x0 = lastX, y0 = lastY;
    // The start point is already stored, so the walk begins at step 1. At i = n, t is exactly 1
    // and the curve ends on its given end point.
    for (int i = 1; i <= n; ++i) {
      const double t = static_cast<double>(i) / n, u = 1 - t;
      Add(u * u * x0 + 2 * u * t * cx + t * t * x, u * u * y0 + 2 * u * t * cy + t * t * y);
    }
    lastX = x;
    lastY = y;
  }
  void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    // The error of n even steps stays below (1/8) (1/n)^2 max|B''|, and |B''| <= 6 M.
    const double m1 = std::hypot(lastX - 2 * c1x + c2x, lastY - 2 * c1y + c2y);
    const double m2 = std::hypot(c1x - 2 * c2x + x, c1y - 2 * c2y + y);
    // Solves 6 M / (8 n^2) <= tolerance for n. With M = 100 and a tolerance of 0.5, n^2 must reach
    // 150, which gives 13 steps.
    const int n = Steps(3 * std::max(m1, m2) / (4 * kTextFlattenTolerance));
    const double x0 = lastX, y0 = lastY;
    for (int i = 1; i <= n; ++i) {
      const double t = static_cast<double>(i) / n, u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      Add(a * x0 + b * c1x + c * c2x + d * x, a * y0 + b * c1y + c * c2y + d * y);
    }
    lastX = x;
    lastY = y;
  }
};

// The callbacks get the Flattener through the user pointer and convert to device space before any
// flattening, so the tolerance holds in device units. They return 0 because another value would
// stop the decomposition.
int OnMove(const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  f->MoveTo(f->X(*to), f->Y(*to));
  return 0;
}
int OnLine(const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  f->LineTo(f->X(*to), f->Y(*to));
  return 0;
}
int OnConic(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  f->ConicTo(f->X(*c), f->Y(*c), f->X(*to), f->Y(*to));
  return 0;
}
int OnCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  f->CubicTo(f->X(*c1), f->Y(*c1), f->X(*c2), f->Y(*c2), f->X(*to), f->Y(*to));
  return 0;
}

int IgnoreMove(const FT_Vector*, void*) { return 0; }
int IgnoreConic(const FT_Vector*, const FT_Vector*, void*) { return 0; }
int IgnoreCubic(const FT_Vector*, const FT_Vector*, const FT_Vector*, void*) { return 0; }

}  // namespace

// Holds two caches and the current font. Select goes from LOGFONT to a Match, from there to an
// open face, and then sets the scale; Load and the outline walks work on that face. A face is
// shared by all requests that resolve to the same file and index.
struct CFreeTypeGlyphSource::Impl {
  FT_Library library = nullptr;
  // Borrowed from the caller and not released here; nullptr stands for fontconfig's current
  // configuration.
  FcConfig* config = nullptr;
  // Keyed by the request without its height and width, so all sizes of a font share one fontconfig
  // search.
  std::map<std::string, Match> matches;
  // Owns the open faces by path and face index. A nullptr entry records a file that could not be
  // used.
  std::map<std::pair<std::string, int>, FT_Face> faces;

  // The current font.
  FT_Face face = nullptr;
  std::string file;
  bool embolden = false;
  bool hasMatrix = false;
  FT_Matrix matrix{};
  bool symbol = false;
  double s = 1, sx = 1, ascent = 0;
  int32_t cellHeight = 0;

  ~Impl() {
    // Faces go before the library, since FT_Done_FreeType destroys the faces still open and their
    // pointers would dangle.
    for (auto& [key, f] : faces)
      if (f != nullptr) FT_Done_Face(f);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  // The face of a file, opened once; nullptr when FreeType cannot open it or it is not scalable.
  FT_Face Face(const std::string& path, int index) {
    auto key = std::make_pair(path, index);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    FT_Face f = nullptr;
    if (library == nullptr || FT_New_Face(library, path.c_str(), index, &f) != 0) f = nullptr;
    if (f != nullptr && !FT_IS_SCALABLE(f)) {
      FT_Done_Face(f);
      f = nullptr;
    }
    // Failures are stored too, so an unusable file is not opened again for each request.
    faces.emplace(key, f);
    return f;
  }

  // Describes the request as a fontconfig pattern, has the installed fonts sorted by closeness and
  // takes the first one FreeType can open as a scalable face. m.ok remains false when none
  // qualifies.
  Match MatchFont(const LOGFONT& lf) {
    Match m;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return m;
    const std::string face = Cp1252ToUtf8(FaceNameOf(lf));
    // The face name is added before the generic family, so it has priority and the generic one
    // serves as fallback.
    if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    if (const char* generic = GenericFamily(lf.lfPitchAndFamily))
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    // A weight of 0 means no preference and is left out. The others are converted to fontconfig's
    // own scale, where 400 becomes 80 and 700 becomes 200.
    if (lf.lfWeight > 0) FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::min(lf.lfWeight, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The low two bits hold the pitch, and 1 asks for a fixed pitch.
    if ((lf.lfPitchAndFamily & 3) == 1) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    // These two are preferences in the sort and exclude nothing, which is why Face still tests
    // each candidate.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // The configuration's rules and then the defaults must complete the pattern before sorting, or
    // aliases and substitutions would not count.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    for (int i = 0; set != nullptr && i < set->nfont && !m.ok; ++i) {
      // Combines the request with the candidate, which is where the synthetic bold and slant
      // values come from. The result is a new pattern and is destroyed at the end of each pass.
      FcPattern* font = FcFontRenderPrepare(config, pattern, set->fonts[i]);
      if (font == nullptr) continue;
      FcChar8* path = nullptr;
      int index = 0;
      if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // The path belongs to the font pattern, so it is copied before that is destroyed.
        const std::string p(reinterpret_cast<const char*>(path));
        if (Face(p, index) != nullptr) {
          m.ok = true;
          m.file = p;
          m.index = index;
          FcBool bold = FcFalse;
          if (FcPatternGetBool(font, FC_EMBOLDEN, 0, &bold) == FcResultMatch) m.embolden = bold != FcFalse;
          FcMatrix* fm = nullptr;
          // An identity matrix changes nothing and is skipped, which spares each glyph a
          // transform.
          if (FcPatternGetMatrix(font, FC_MATRIX, 0, &fm) == FcResultMatch && fm != nullptr &&
              !(fm->xx == 1 && fm->xy == 0 && fm->yx == 0 && fm->yy == 1)) {
            m.hasMatrix = true;
            // FreeType matrices are 16.16 fixed point: a slant of 0.2 becomes 13107.
            m.matrix.xx = static_cast<FT_Fixed>(std::lround(fm->xx * 65536));
            m.matrix.xy = static_cast<FT_Fixed>(std::lround(fm->xy * 65536));
            m.matrix.yx = static_cast<FT_Fixed>(std::lround(fm->yx * 65536));
            m.matrix.yy = static_cast<FT_Fixed>(std::lround(fm->yy * 65536));
          }
        }
      }
      FcPatternDestroy(font);
    }
    if (set != nullptr) FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
    return m;
  }

  bool Select(const LOGFONT& lf) {
    // Cleared first, so after any failure below there is no current font, and loading a glyph
    // fails instead of using the previous one.
    face = nullptr;
    file.clear();
    if (lf.lfHeight < 1 || library == nullptr) return false;
    std::string key = FaceNameOf(lf);
    // The name was cut at its first zero, so a zero here separates it clearly from the numbers,
    // even when the name ends in digits.
    key += '\0';
    for (int32_t v : {lf.lfWeight, int32_t{lf.lfItalic}, int32_t{lf.lfPitchAndFamily}, int32_t{lf.lfCharSet}}) {
      key += std::to_string(v);
      key += ',';
    }
    auto it = matches.find(key);
    if (it == matches.end()) it = matches.emplace(key, MatchFont(lf)).first;
    const Match& m = it->second;
    if (!m.ok) return false;
    FT_Face f = Face(m.file, m.index);
    if (f == nullptr || f->units_per_EM == 0) return false;
    // Outline coordinates then come in 26.6 font units, unhinted.
    if (FT_Set_Pixel_Sizes(f, 0, f->units_per_EM) != 0) return false;

    // The cell height is lfHeight: the Windows ascent and descent of the font, as the old layer
    // sized a positive height; fonts without them use their ascender and descender.
    double cellUnits = 0, ascentUnits = 0, avgWidth = 0;
    // FreeType marks a missing OS/2 table with version 0xFFFF; fonts that are not SFNT give
    // nullptr.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2)); os2 != nullptr && os2->version != 0xFFFF) {
      cellUnits = static_cast<double>(os2->usWinAscent) + os2->usWinDescent;
      ascentUnits = os2->usWinAscent;
      avgWidth = os2->xAvgCharWidth;
    }
    if (cellUnits <= 0) {
      // The descender is normally negative, so subtracting it adds its depth: 900 and -200 make
      // 1100.
      cellUnits = static_cast<double>(f->ascender) - f->descender;
      ascentUnits = f->ascender;
    }
    if (cellUnits <= 0) {
      // Without usable metrics the em square becomes the cell and lies wholly above the baseline.
      cellUnits = f->units_per_EM;
      ascentUnits = f->units_per_EM;
    }
    // With lfHeight 100, ascent 1800 and descent 200, s is 100 / 2000 = 0.05 and the baseline lies
    // at 90.
    s = lf.lfHeight / cellUnits;
    // A nonzero lfWidth is the wanted average character width, its sign ignored. If the average is
    // 1000 units and s is 0.05, the natural width is 50, so lfWidth 40 gives sx = 0.8.
    sx = lf.lfWidth != 0 && avgWidth > 0 ? std::fabs(static_cast<double>(lf.lfWidth)) / (avgWidth * s) : 1.0;
    // Rounded once here, so that all glyphs of the font share one whole-numbered baseline.
    ascent = RoundHalfAway(ascentUnits * s);
    cellHeight = lf.lfHeight;
    embolden = m.embolden;
    hasMatrix = m.hasMatrix;
    matrix = m.matrix;
    symbol = lf.lfCharSet == kSymbolCharset;
    face = f;
    file = m.file;
    return true;
  }

  // The glyph of a byte loaded into the face's slot; false when it cannot be read.
  bool Load(uint8_t ch) {
    if (face == nullptr) return false;
    FT_UInt gi = 0;
    if (symbol && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0) {
      // Symbol fonts commonly place their characters at 0xF000 plus the byte, 0x41 at 0xF041; the
      // plain byte is the second try.
      gi = FT_Get_Char_Index(face, 0xF000u + ch);
      if (gi == 0) gi = FT_Get_Char_Index(face, ch);
    } else {
      // The charmap is a state of the shared face. An earlier symbol selection may have left
      // another one active, so it is checked for each glyph.
      if (face->charmap == nullptr || face->charmap->encoding != FT_ENCODING_UNICODE)
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
      gi = FT_Get_Char_Index(face, Cp1252ToUnicode(ch));
    }
    // Glyph 0 is the font's default glyph, drawn as the old layer drew its default character.
    if (FT_Load_Glyph(face, gi, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    // The callers walk the slot's outline, so other glyph formats count as unreadable.
    return face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
  }
};

CFreeTypeGlyphSource::CFreeTypeGlyphSource(FcConfigHandle* config) : m_impl(std::make_unique<Impl>()) {
  m_impl->config = config;
  // Without a library SelectFont returns false for every font, so the constructor itself need not
  // fail.
  if (FT_Init_FreeType(&m_impl->library) != 0) m_impl->library = nullptr;
}

// Defined here because the unique_ptr can only delete Impl where the type is complete.
CFreeTypeGlyphSource::~CFreeTypeGlyphSource() = default;

bool CFreeTypeGlyphSource::SelectFont(const LOGFONT& lf) { return m_impl->Select(lf); }

int32_t CFreeTypeGlyphSource::CellHeight() const { return m_impl->face != nullptr ? m_impl->cellHeight : 0; }

std::string CFreeTypeGlyphSource::CurrentFile() const { return m_impl->file; }

// Loads the glyph, applies the synthetic bold and slant, evens out the contour direction and
// flattens the result into out. The outline is changed in place in the face's slot, which the next
// load overwrites.
bool CFreeTypeGlyphSource::LoadGlyph(uint8_t ch, GlyphShape& out) {
  out.advance = 0;
  out.points.clear();
  out.types.clear();
  Impl& d = *m_impl;
  if (d.face == nullptr) return false;
  // Control bytes draw nothing and take no room; fonts map them to their default box.
  if (ch < 0x20) return true;
  if (!d.Load(ch)) return false;

  FT_GlyphSlot slot = d.face->glyph;
  FT_Pos advance = slot->advance.x;
  if (d.embolden) {
    // One 24th of the em in 26.6 units: 2048 * 64 / 24 = 5461, about 85 font units. The advance
    // grows by the same amount, so bolder glyphs do not crowd each other.
    const FT_Pos strength = static_cast<FT_Pos>(d.face->units_per_EM) * 64 / 24;
    FT_Outline_EmboldenXY(&slot->outline, strength, strength);
    advance += strength;
  }
  // Comes after the emboldening, so the added thickness is slanted along with the glyph. The
  // advance is not transformed.
  if (d.hasMatrix) FT_Outline_Transform(&slot->outline, &d.matrix);
  // Outer contours clockwise in the font's y-up frame, as TrueType has them.
  if (FT_Outline_Get_Orientation(&slot->outline) == FT_ORIENTATION_POSTSCRIPT) FT_Outline_Reverse(&slot->outline);
  // Set before the outline is walked, so it remains valid when the decomposition fails.
  out.advance = RoundHalfAway(advance / 64.0 * d.s * d.sx);

  Flattener f;
  f.s = d.s;
  f.sx = d.sx;
  f.ascent = d.ascent;
  f.points = &out.points;
  f.types = &out.types;
  FT_Outline_Funcs funcs{};
  funcs.move_to = OnMove;
  funcs.line_to = OnLine;
  funcs.conic_to = OnConic;
  funcs.cubic_to = OnCubic;
  if (FT_Outline_Decompose(&slot->outline, &funcs, &f) != 0) {
    // Contours collected before the error are discarded, so a failed glyph has an advance but no
    // partial shape.
    out.points.clear();
    out.types.clear();
    return false;
  }
  // No further MoveTo follows the last contour, so it is closed here.
  f.Close();
  return true;
}

// Leaves out the synthesis, the scaling and the flattening. Load also rejects the call when no
// font is current.
bool CFreeTypeGlyphSource::DecomposeOnly(uint8_t ch) {
  if (!m_impl->Load(ch)) return false;
  FT_Outline_Funcs funcs{};
  funcs.move_to = IgnoreMove;
  // Move and line callbacks have the same signature, so one empty function serves both.
  funcs.line_to = IgnoreMove;
  funcs.conic_to = IgnoreConic;
  funcs.cubic_to = IgnoreCubic;
  return FT_Outline_Decompose(&m_impl->face->glyph->outline, &funcs, nullptr) == 0;
}

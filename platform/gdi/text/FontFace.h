#pragma once
// OndixGDI::CFontFace: one outline font file found through fontconfig, shared by every user of
// the same family and style. It shapes text with HarfBuzz (kerning and standard ligatures on)
// and hands out glyph outlines in font units for rendering; both may be used from any thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OndixGDI {

// Loads fontconfig's configuration and font list on a thread of its own, which ends once they
// are loaded: the first text drawn (the splash's, through the window toolkit, which reads the
// same configuration) then finds them ready instead of loading them on the UI thread. Start-up
// calls it first. The thread is not waited for: fontconfig keeps nothing that the process's
// exit tears down.
void LoadFontConfigurationAside();

// One shaped glyph: positions and advances in pixels at the size asked for.
struct ShapedGlyph {
    unsigned glyph = 0;
    int cluster = 0; // index of the first character of the glyph's cluster
    double advance = 0;
    double offsetX = 0;
    double offsetY = 0;
};

// A glyph's outline in font units: contours of points with FreeType's point tags.
struct GlyphOutline {
    std::vector<double> x, y;
    std::vector<char> tags;
    std::vector<short> contourEnds;
};

class CFontFace {
public:
    ~CFontFace();
    CFontFace(const CFontFace&) = delete;
    CFontFace& operator=(const CFontFace&) = delete;

    // The face fontconfig matches best to the family and style; null when no font file loads.
    static std::shared_ptr<const CFontFace> Find(const std::string& family, bool bold, bool italic);
    // The font families installed, sorted, without duplicates.
    static std::vector<std::string> ListFamilies();

    const std::string& GetFamily() const { return m_family; }
    int GetUnitsPerEm() const { return m_unitsPerEm; }
    // Ascent and descent (both positive) as fractions of the em.
    double GetAscent() const { return m_ascent; }
    double GetDescent() const { return m_descent; }

    // Shapes text in one direction at a size in pixels; glyphs come in visual order.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, double sizePx, bool rightToLeft) const;
    // The outline of a glyph; cached after the first request.
    std::shared_ptr<const GlyphOutline> GetOutline(unsigned glyph) const;

private:
    struct Impl;
    explicit CFontFace(std::unique_ptr<Impl> impl, std::string family);
    std::unique_ptr<Impl> m_impl;
    std::string m_family;
    int m_unitsPerEm = 2048;
    double m_ascent = 0.8;
    double m_descent = 0.2;
};

} // namespace OndixGDI

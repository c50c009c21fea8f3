#pragma once
// CSnapGrid: a grid of lines over a picture, with sub-lines between the main lines, that
// tells the constraint manager how far a coordinate lies from the nearest line and draws the
// lines worth drawing at the current zoom. Its settings can be kept in the registry as the
// binary value "Snap Grid".
#include "platform/common/OCConfigurable.h"
#include "src/view/grid/SnapGridSlice.h"

class WinPaintContext;

class CSnapGrid : public CObject, public OCConfigurable {
    DECLARE_SERIAL(CSnapGrid)
public:
    static constexpr int kSchema = 1;
    static constexpr int kStyleDots = 0;
    static constexpr int kStyleLines = 1;

    CSnapGrid() = default;

    CSnapGridSlice& GetSlice(bool y) { return y ? m_y : m_x; }
    const CSnapGridSlice& GetSlice(bool y) const { return y ? m_y : m_x; }
    void SetOrigin(CPoint origin);
    CPoint GetOrigin() const { return CPoint(m_x.GetOffset(), m_y.GetOffset()); }
    void SetSpacing(float x, float y);
    void SetSubdivisions(int x, int y);

    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int percent) { m_opacity = percent; }
    // The colour moved 80 % of the way to white in each channel.
    COLORREF GetSubLineColour() const;

    // Draws the lines over the rectangle (document pixels) through the context's transform:
    // lines blended at the opacity with their sub-lines, or single pixels at the crossings of
    // main lines. Targets whose bytes run blue first take the colours swapped.
    void Draw(WinPaintContext& context, const CRect& rect, bool blueFirst = false) const;

    // The x slice, the y slice, then shown as one byte.
    void Serialize(CArchive& ar) override;

    // --- OCConfigurable: the binary value "Snap Grid", the schema then the archive form ---
    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    // A missing or unreadable value, another schema or a spacing that is not a positive
    // number applies the defaults and saves them.
    void LoadConfiguration(std::string_view section) override;
    // Offsets 0, the default spacing, 5 subdivisions, not shown.
    void ApplyDefaults();

private:
    bool ReadConfiguration(std::string_view section);

    CSnapGridSlice m_x{false};
    CSnapGridSlice m_y{true};
    bool m_shown = true;
    int m_style = kStyleDots;
    COLORREF m_colour = 0xFF0000;
    int m_opacity = 100;
};

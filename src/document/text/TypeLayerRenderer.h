#pragma once
// CTypeLayerRenderer: walks a composed column and draws it into a bitmap. Glyphs of one
// attribute set along a line form a run; each run is drawn by a render context into a
// coverage mask under the transform (layout units to target pixels) and the fill (or the
// text colour) is painted through that mask. Target pixel (0,0) is the top-left of the
// transformed column box. It can also draw the highlight of the engine's selection.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/text/GDIFont.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/prosel/VRenderer.h"

#include <string>
#include <vector>

class LockedBitmap;
namespace Kernel {
class CBaseBitmap;
}

class CTypeLayerRenderer : public Prosel::CVRenderer {
public:
    // A render bitmap is at most this many device pixels a side.
    static constexpr int kMaxRenderSide = 4096;
    static constexpr int kSuperSampling = 3;
    static constexpr int kSuperSampleMargin = 4;

    CTypeLayerRenderer(Kernel::CBaseBitmap* target, const O2DLtBase& transform, int quality);

    // The layer's fill (a fill of the drawing engine); a solid one gives way to the text colour.
    void SetFill(const CObject* fill) { m_fill = fill; }
    void SetDrawText(bool on) { m_drawText = on; }
    void SetDrawSelection(bool on) { m_drawSelection = on; m_splitAtSelection = on; }

    void VisitColumn(Prosel::CColumn* column) override;
    void VisitLine(Prosel::CLinePart* line) override;

protected:
    using Prosel::CVRenderer::VisitLine;
    void VisitLineRun(Prosel::CLinePart* line, const Prosel::CLayGlyphState* first, const Prosel::CLayGlyphState* end) override;
    void VisitChar(const Prosel::CGlyphChar& glyph, const Prosel::CLogGlyphState& state) override;

    void SetRunAttributes(const Prosel::CGlyphAtts* atts, bool selected);
    void SelectFont(const Prosel::CGlyphAtts& atts);
    void SelectTextColour(const Prosel::CGlyphAtts& atts);
    void SetInSelection(bool selected);
    void FlushRun();
    virtual void DrawRun();
    void DrawSelectionBand();
    // The run's coverage for a W x H rectangle under a transform, rendered in tiles of at most
    // tileLimit scaled pixels a side; null when a bitmap cannot be made.
    Kernel::CPtr<LockedBitmap> RenderRunMask(CSize size, const O2DLtBase& transform, int tileLimit) const;

    Kernel::CBaseBitmap* m_target;
    O2DLtPlanar m_transform;
    const CObject* m_fill = nullptr;
    int m_quality;
    OndixGDI::CGDIFont m_font;
    const Prosel::CGlyphAtts* m_atts = nullptr;
    COLORREF m_textColour = 0;
    CRect m_columnBox;
    Prosel::CLinePart* m_line = nullptr;
    CPoint m_pen;
    CRect m_band;
    CRect m_lineRect;
    std::u32string m_runText;
    std::vector<int> m_runAdvances;
    int m_runCount = 0;
    int m_runAdvance = 0;
    bool m_runRightToLeft = false;
    bool m_drawText = true;
    bool m_drawSelection = true;
    bool m_inSelection = false;
    CPoint m_selectionStart;
    int m_selectedAdvance = 0;

private:
    // A run drawn black on a white bitmap of grey levels, and the rectangle its text touched.
    struct DrawnTile {
        Kernel::CPtr<OndixGDI::CLtBitmap> bitmap;
        CRect drawn;
    };
    DrawnTile RenderTile(const CRect& scaledTile, const O2DLtBase& transform) const;
};

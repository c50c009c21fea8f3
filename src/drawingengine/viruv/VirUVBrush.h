#pragma once
// VirUVBrush: turns a stroke into dabs of its tip laid into a paint context. It spaces dabs
// evenly along the stroke, carrying the remainder from one segment to the next, applies the
// tip's dynamics to every dab (size, angle, opacity, scatter, dab count and colour variation,
// driven by direction, pressure, chance or fading) and blends each dab's mask in the paint
// colour into the target inside the clip, recording the rectangle it changed. Subclasses
// replace how a stroke starts and how one dab is drawn.
#include "platform/afx/Object.h"
#include "src/drawingengine/viruv/BrushRandom.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/util/paintcontext/WinPaintContext.h"

class VirUVBrush : public CObject, public IPaintBrush {
public:
    explicit VirUVBrush(VirUVBrushTip* tip);
    ~VirUVBrush() override = default;
    VirUVBrush(const VirUVBrush&) = delete;
    VirUVBrush& operator=(const VirUVBrush&) = delete;

    virtual void SetBrushTip(VirUVBrushTip* tip);
    VirUVBrushTip* GetBrushTip() const { return m_tip.get(); }
    void SetSolidDabs(bool solid);
    virtual void SetColour(DWORD colour) { m_colour = colour; }
    DWORD GetColour() const { return m_colour; }

    void BeginStroke(WinPaintContext* context, CPoint point) override;
    // Lays the dabs up to the point; answers the position of the last dab laid, or the point
    // when none was laid.
    CPoint StrokeTo(WinPaintContext* context, CPoint point) override;
    // One dab step at the point, which may lay several dabs.
    void Dab(WinPaintContext* context, CPoint point) override;
    virtual void RenderDab(WinPaintContext* context, CPoint point);

    // Target pixels written since the last BeginStroke or StrokeTo.
    const CRect& GetDirtyRect() const { return m_dirtyRect; }
    CBrushRandom& GetRandom() { return m_random; }
    CPoint GetLastPosition() const { return m_lastPosition; }
    int GetDabCounter() const { return m_dabCounter; }
    double GetCarriedDistance() const { return m_carriedDistance; }
    int GetStrokeAngle() const { return m_strokeAngle; }

    // Settings the brush tool writes before each stroke.
    double m_spacingOverride = -1.0; // target pixels; negative: the tip's spacing
    int m_opacity = 100;             // percent; during a dab step that step's opacity
    int m_opacityFactor = 100;       // percent, applied when no controller drives the opacity
    int m_blendMode = 0;
    int m_channelMask = 7;
    // Take source pixels from all visible layers (the brushes that read a document).
    int m_UseAllLayers = 0;

protected:
    // The tip's texture mask tiled over the target rectangle (anchored to the target's
    // origin) as a new 8-bit bitmap; none when the tip's texture is off or absent.
    Kernel::CPtr<CMemoryBitmap> GetTexturePatch(const CRect& rect);
    void AddDirty(const CRect& rect) { m_dirtyRect |= rect; }
    // The state BeginStroke resets, for subclasses that start strokes their own way.
    void ResetStroke(CPoint point, bool clearDirty);
    void AdvanceDabCounter() { ++m_dabCounter; }
    CPoint m_lastPosition;

private:
    void RenderSolidDab(WinPaintContext* context, CPoint point);
    int DrawRandom() { return m_random.Next(); }
    // The angle a stroke direction stands for: a for a below 180, else 360 - a.
    int HalfTurnAngle() const { return m_strokeAngle < 180 ? m_strokeAngle : 360 - m_strokeAngle; }
    void VaryColour(DWORD base);

    Kernel::CPtr<VirUVBrushTip> m_tip;
    int m_dabCounter = 0;
    double m_carriedDistance = 0;
    DWORD m_colour = 0;
    int m_strokeAngle = 0;
    CRect m_dirtyRect;
    bool m_solidDabs = false;
    CBrushRandom m_random;
};

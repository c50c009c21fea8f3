#pragma once
// CPictureEffect: an effect filter that computes in float pictures (FloatPicture.h). It reads
// the rectangle to render grown by its reach (edge pixels repeated beyond the bitmap), hands
// the render function that picture and an output picture of the rectangle, and writes the
// result back. A filter that needs the whole render rectangle (whole-picture statistics, or
// geometry that may fetch any pixel) renders it once per run and serves every tile from that
// render, so tiles always join into the whole-image result.
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/FloatPicture.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// What one render call sees. Coordinates: pixel (x, y) of `in` is bitmap pixel
// source.TopLeft() + (x, y); of `out`, target.TopLeft() + (x, y). frame is the render
// rectangle, to which origins and sizes of the filter's geometry refer.
struct CPictureJob {
    const CFloatPicture& in;
    CRect source;
    CFloatPicture& out;
    CRect target;
    CRect frame;
    DWORD foreground = 0;
    DWORD background = 0;

    // The input pixel at bitmap coordinates (clamped into the input picture).
    const float* InAt(int x, int y) const { return in.Clamped(x - source.left, y - source.top); }
};

// What a render of a block covers: its input (the output itself when the block names none),
// the rectangle to write and the render rectangle (frame), both inside the two bitmaps.
struct CRenderArea {
    const Kernel::CBaseBitmap* input = nullptr;
    CRect bounds; // where output and input overlap
    CRect rect;
    CRect frame;
};
// None when the block has no output or its input differs from it in layout.
std::optional<CRenderArea> RenderAreaOf(const FilterParamBlock& block);

class CPictureEffect : public CEffectFilter {
public:
    // Reach that reads the whole render rectangle.
    static constexpr int kWholeFrame = -1;
    using RenderFn = std::function<void(const CPictureJob&)>;

    // premultiplied: the render sees colour times alpha and returns it so.
    CPictureEffect(int reach, bool premultiplied, RenderFn render);

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    int GetReach() const override;
    bool MapsEachPixelAlone() const override { return m_reach == 0; }
    bool RendersFromInput() const override { return true; }
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override { return PictureFormatHandled(bitmap); }

private:
    void Render(const Kernel::CBaseBitmap& input, const CRect& bounds, const CRect& source, CFloatPicture& out,
                const CRect& target, const CRect& frame, const FilterParamBlock& block) const;

    int m_reach;
    bool m_premultiplied;
    RenderFn m_render;
    // The whole-frame render of this run, shared by its tiles.
    mutable std::mutex m_wholeLock;
    mutable std::shared_ptr<const CFloatPicture> m_whole;
    mutable const Kernel::CBaseBitmap* m_wholeInput = nullptr;
    mutable CRect m_wholeFrame;
};

class CFilterParams;
// A picture effect for the parameters; none when they are muted.
std::unique_ptr<CEffectFilter> PictureEffectFor(const CFilterParams& params, int reach, bool premultiplied,
                                                CPictureEffect::RenderFn render);

// An effect that changes each pixel on its own: map gets red, green, blue and alpha (0 to 1)
// and changes them in place.
std::unique_ptr<CEffectFilter> MakePointEffect(std::function<void(float* rgba)> map);
// The same for the parameters; none when they are muted.
std::unique_ptr<CEffectFilter> PointEffectFor(const CFilterParams& params, std::function<void(float* rgba)> map);
// An effect whose per-pixel map depends on the whole render rectangle: plan looks at the
// input picture of that rectangle once and returns the map.
std::unique_ptr<CEffectFilter> MakePlannedPointEffect(
    std::function<std::function<void(float* rgba)>(const CFloatPicture& whole)> plan);

// Runs body(y) for the rows [0, height) in parallel.
void ForPictureRows(int height, const std::function<void(int y)>& body);

#pragma once
// CEffectPlane: one float value per pixel over a rectangle, the form in which layer effects
// work on coverage (alpha 0..1), heights and distances. Pixels outside the rectangle read 0.
#include "platform/win/Geometry.h"

#include <vector>

struct CEffectPlane {
    CRect rect;
    std::vector<float> values; // rect.Width() x rect.Height(), row after row

    CEffectPlane() = default;
    explicit CEffectPlane(const CRect& area, float fill = 0.0f);

    float* Row(int y) { return values.data() + std::ptrdiff_t(y - rect.top) * rect.Width() - rect.left; }
    const float* Row(int y) const
    {
        return values.data() + std::ptrdiff_t(y - rect.top) * rect.Width() - rect.left;
    }
    float At(int x, int y) const { return rect.PtInRect(CPoint(x, y)) ? Row(y)[x] : 0.0f; }
};

// Runs rows [top, bottom) in parallel, isolated from the caller's other work, so that a
// thread waiting here never picks up a piece of an outer loop.
void ForEachPlaneRow(int top, int bottom, void (*work)(void* context, int y), void* context);
template <class F>
void ForEachPlaneRow(int top, int bottom, F&& work)
{
    ForEachPlaneRow(
        top, bottom, [](void* context, int y) { (*static_cast<F*>(context))(y); }, &work);
}

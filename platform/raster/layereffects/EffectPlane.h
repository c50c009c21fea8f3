#pragma once
// CEffectPlane: one float value per pixel over a rectangle, the form in which layer effects
// work on coverage (alpha 0..1), heights and distances. Pixels outside the rectangle read 0.
#include "platform/win/Geometry.h"

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// An allocator that leaves the values a vector is sized to as they are (no clearing pass), for
// planes whose every value is written before it is read.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

struct CEffectPlane {
    CRect rect;
    std::vector<float, UnclearedAllocator<float>> values; // rect.Width() x rect.Height(), row after row

    CEffectPlane() = default;
    explicit CEffectPlane(const CRect& area, float fill = 0.0f);
    // A plane whose values are left as they are, for a caller that writes every one first.
    static CEffectPlane Uncleared(const CRect& area);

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

#pragma once
// CWarpField: one component (x or y) of a warp displacement field, a grid of floats in image
// pixels, shared by reference count between the warp brush and its undo records. Reading
// outside the grid answers the nearest value inside it.
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"

#include <algorithm>
#include <vector>

class CWarpField : public Kernel::CRefCount {
public:
    CWarpField(int width, int height) : m_width(width), m_height(height), m_values(size_t(width) * size_t(height)) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    CRect GetBounds() const { return CRect(0, 0, m_width, m_height); }
    float& At(int x, int y) { return m_values[size_t(y) * size_t(m_width) + size_t(x)]; }
    // The values of a row (0 <= y < height).
    const float* Row(int y) const { return m_values.data() + size_t(y) * size_t(m_width); }
    // The value at a grid point, clamped to the grid.
    float Clamped(int x, int y) const
    {
        return m_values[size_t(std::clamp(y, 0, m_height - 1)) * size_t(m_width) + size_t(std::clamp(x, 0, m_width - 1))];
    }
    // Bilinear between grid points, clamped to the grid.
    float Sample(double x, double y) const;

private:
    int m_width;
    int m_height;
    std::vector<float> m_values;
};

#pragma once
// CEdger: the edge-strength map of a window of a picture, one byte a pixel, larger for a
// stronger edge. Every model gives the Sobel gradient magnitude of the pixels' mean colour
// (the picture's pixels just outside the window are read, its own edge pixels repeated),
// scaled so that a full-contrast straight step reads 255.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/MemoryBaseBitmap.h"

#include <memory>

class CEdger {
public:
    // The model the magnetic lasso uses.
    static constexpr int kSobelModel = 6;

    static std::unique_ptr<CEdger> CreateEdger(int model, const Kernel::CBaseBitmap* image, const CRect& window);
    virtual ~CEdger() = default;
    // Computes the map; called once after creation.
    virtual void Compute();
    // 8-bit grey, the window's size, its origin at the window's top-left.
    const Kernel::CBaseBitmap* GetBitmap() const { return &m_map; }

protected:
    CEdger(const Kernel::CBaseBitmap* image, const CRect& window) : m_image(image), m_window(window) {}

private:
    const Kernel::CBaseBitmap* m_image;
    CRect m_window;
    Kernel::CMemoryBaseBitmap m_map;
};

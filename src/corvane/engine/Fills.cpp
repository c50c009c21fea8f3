/*
 * Supplies fill pictures and their thumbnails, loading file fills through one loader that the
 * whole program shares.
 */
#include "src/corvane/engine/Fills.h"

#include "src/util/bitmap/LockedBitmap.h"

namespace OndixCorvane {

FillFileLoader& FillLoader()
{
    static FillFileLoader loader;
    return loader;
}

Kernel::CPtr<LockedBitmap> Fill::GetImage() const
{
    if (m_path.empty()) return m_image ? m_image->Clone() : nullptr;
    // Calling an empty std::function would throw, so a missing loader gives no picture instead.
    return FillLoader() ? FillLoader()(m_path) : nullptr;
}

const LockedBitmap* Fill::GetThumbnail()
{
    // After a failed load m_image stays null, so the next call tries the file again.
    if (!m_image && !m_path.empty()) {
        Kernel::CPtr<LockedBitmap> loaded = GetImage();
        // A file that does not load leaves the fill without a thumbnail: an empty cell.
        if (loaded && loaded->Resize(CSize(kFillSwatchSize, kFillSwatchSize), 2)) m_image = std::move(loaded);
    }
    return m_image.get();
}

void FillCategory::UnloadThumbnails()
{
    for (const auto& fill : m_fills) fill->UnloadThumbnail();
}

Fill* Fills::FirstFill() const
{
    // Later categories are not searched when the first is empty.
    if (m_categories.empty() || m_categories.front()->size() == 0) return nullptr;
    return m_categories.front()->begin()->get();
}

} // namespace OndixCorvane

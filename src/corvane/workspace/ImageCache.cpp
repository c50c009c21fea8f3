/*
 * Keeps one image slot per panel and weighs the spare memory against the picture size to decide
 * whether the images may stay. Reserve and Resize go through Decide when their count changes, then
 * empty the slots if m_enabled is false.
 */
#include "src/corvane/workspace/ImageCache.h"

#include "src/corvane/workspace/AvailableMemory.h"

#include <algorithm>

namespace OndixCorvane {

ImageCache::ImageCache(MemoryProbe probe)
    : m_probe(probe ? std::move(probe) : MemoryProbe([] { return AvailablePhysicalMemory(); }))
{
}

void ImageCache::SetRange(const std::vector<Image>& images, int first)
{
    for (size_t i = 0; i < images.size() && first + int(i) < GetCount(); ++i)
        if (first + int(i) >= 0) m_slots[size_t(first) + i] = images[i];
}

void ImageCache::ReleaseFrom(int index)
{
    for (int i = std::max(index, 0); i < GetCount(); ++i) m_slots[size_t(i)] = nullptr;
}

int ImageCache::GetLastFilled() const
{
    for (int i = GetCount() - 1; i >= 0; --i)
        if (m_slots[size_t(i)]) return i;
    return -1;
}

void ImageCache::SetDisabled(bool disabled)
{
    m_disabled = disabled;
    if (!disabled) return;
    ReleaseFrom(0);
    // Switching back on does not set this again; that waits for a Reserve or Resize with a changed
    // count.
    m_enabled = false;
}

void ImageCache::Decide(int panels, std::uint64_t available)
{
    const int filled = int(std::count_if(m_slots.begin(), m_slots.end(), [](const Image& image) { return bool(image); }));
    const std::int64_t factor = std::max<std::int64_t>(0, 2 * std::int64_t(panels) + 10 - filled);
    // With 5 panels and 3 images held the factor is 20 - 3 = 17, so pictures of 100 MB need 1700
    // MB. Dividing avoids an overflowing product, and an unset size of 0 enables the cache.
    m_enabled = available / std::max<std::uint64_t>(m_imageBytes, 1) >= std::uint64_t(factor) || m_imageBytes == 0;
}

void ImageCache::EmptyUnlessEnabled()
{
    if (!m_enabled) ReleaseFrom(0);
}

void ImageCache::Reserve(int panels)
{
    if (panels != m_sizedFor && !m_disabled) {
        const std::uint64_t available = m_slots.empty() ? 0 : m_probe();
        m_sizedFor = panels;
        Decide(panels == -1 ? GetCount() : panels, available);
    }
    EmptyUnlessEnabled();
}

void ImageCache::Resize(int count)
{
    if (count != GetCount() && !m_disabled) {
        const std::uint64_t available = count != 0 ? m_probe() : 0;
        Decide(m_sizedFor == -1 ? count : m_sizedFor, available);
    }
    m_slots.resize(size_t(std::max(count, 0)));
    EmptyUnlessEnabled();
}

} // namespace OndixCorvane

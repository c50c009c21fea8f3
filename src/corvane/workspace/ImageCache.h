#pragma once
// ImageCache: per panel of the filter stack, the picture after that panel and every panel
// before it, so that a change low in the stack re-renders only the panels after it. The cache
// holds images only while the memory the system can spare leaves room for two pictures per
// panel plus ten, less the ones it already holds.
#include "platform/kernel/RefCount.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace OndixCorvane {

class ImageCache {
public:
    using Image = Kernel::CPtr<LockedBitmap>;
    // The bytes the system can spare; the kernel's report unless a test gives its own.
    using MemoryProbe = std::function<std::uint64_t()>;

    explicit ImageCache(MemoryProbe probe = {});
    virtual ~ImageCache() = default;

    // The size of one picture: bytes per scan line times height, in 64 bits so that pictures
    // above 2 GiB are weighed as they are.
    void SetImageBytes(std::uint64_t bytes) { m_imageBytes = bytes; }
    bool IsEnabled() const { return m_enabled; }
    bool IsDisabled() const { return m_disabled; }
    int GetCount() const { return int(m_slots.size()); }
    Image Get(int index) const { return m_slots[size_t(index)]; }
    void SetAt(int index, Image image) { m_slots[size_t(index)] = std::move(image); }
    // The images in order from the first slot on, as far as there are slots.
    void SetRange(const std::vector<Image>& images, int first);
    // Empties every slot from index on.
    void ReleaseFrom(int index);
    // The last slot holding an image, -1 when none does.
    int GetLastFilled() const;
    // Switched off, the cache empties itself and stays empty.
    void SetDisabled(bool disabled);
    // Decides for a stack of that many panels (-1: as many as there are slots) whether images
    // may be kept; a new count only.
    void Reserve(int panels);
    // Gives the cache that many slots, deciding again for the count of the last decision.
    void Resize(int count);
    void Clear() { m_slots.clear(); }

private:
    void Decide(int panels, std::uint64_t available);
    void EmptyUnlessEnabled();

    MemoryProbe m_probe;
    std::vector<Image> m_slots;
    std::uint64_t m_imageBytes = 0;
    int m_sizedFor = -1;
    bool m_enabled = false;
    bool m_disabled = false;
};

} // namespace OndixCorvane

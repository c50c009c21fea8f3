/*
 * Compresses bitmaps in parallel and keeps the bytes until Take collects them on the constructing
 * thread. Scopes nest through a thread-local pointer that the destructor restores, so they must
 * end in reverse order.
 */
#include "src/util/bitmap/BitmapEncodeScope.h"

#include "platform/gdi/PngCodec.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <tbb/parallel_for.h>

#include <utility>

namespace {

thread_local BitmapEncodeScope* t_innermost = nullptr;

} // namespace

BitmapEncodeScope::BitmapEncodeScope(const std::vector<const LockedBitmap*>& bitmaps) : m_outer(t_innermost)
{
    std::vector<std::vector<BYTE>> encoded(bitmaps.size());
    // Separate chars, because the packed bits of vector<bool> cannot be written from several
    // threads at once.
    std::vector<char> done(bitmaps.size(), 0);
    tbb::parallel_for(size_t(0), bitmaps.size(), [&](size_t i) {
        done[i] = bitmaps[i] && bitmaps[i]->HasPixels() && OndixGDI::Png::Encode(*bitmaps[i], encoded[i]);
    });
    for (size_t i = 0; i < bitmaps.size(); ++i)
        if (done[i]) m_encoded.emplace(bitmaps[i], std::move(encoded[i]));
    t_innermost = this;
}

BitmapEncodeScope::~BitmapEncodeScope() { t_innermost = m_outer; }

std::optional<std::vector<BYTE>> BitmapEncodeScope::Take(const LockedBitmap& bitmap)
{
    if (!t_innermost) return std::nullopt;
    const auto found = t_innermost->m_encoded.find(&bitmap);
    // Outer scopes are not searched.
    if (found == t_innermost->m_encoded.end()) return std::nullopt;
    std::vector<BYTE> bytes = std::move(found->second);
    t_innermost->m_encoded.erase(found);
    return bytes;
}

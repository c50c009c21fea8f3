#include "src/document/layer/tests/RenderTestSupport.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>
#include <tbb/parallel_for.h>

#include <atomic>
#include <cstring>
#include <future>
#include <mutex>

namespace {

// Layer pixels that look, whenever a blend reads them, whether another thread could take the
// layer's lock and whether the layer's shared effect set is open: a render that holds either
// across its parallel blend lets a thread waiting inside the blend take another tile of the
// same layer and re-enter it.
class CProbedBitmap : public CMemoryBitmap {
public:
    static constexpr int kProbes = 64;
    const CLayer* layer = nullptr;
    mutable std::atomic<int> probes{0};
    mutable std::atomic<int> locked{0};
    mutable std::atomic<int> open{0};

    using CMemoryBitmap::GetBits;
    const BYTE* GetBits() const override
    {
        if (layer && probes++ < kProbes) {
            // One look at a time, so that looks never find each other's hold.
            std::lock_guard oneLook(m_looking);
            if (!LockIsFree(layer->GetMutex())) ++locked;
            if (layer->GetLayerEffects().IsOpen()) ++open;
        }
        return CMemoryBitmap::GetBits();
    }

private:
    mutable std::mutex m_looking;

    static bool LockIsFree(std::recursive_mutex& mutex)
    {
        return std::async(std::launch::async, [&mutex] {
                   if (!mutex.try_lock()) return false;
                   mutex.unlock();
                   return true;
               }).get();
    }
};

constexpr int kTile = 50;

// The layer drawn into every tile of the area, one tile at a time or all at once.
std::vector<std::unique_ptr<CLayer>> DrawTiles(CLayer& layer, const CRect& area, const O2DLtBase& transform,
                                               bool atOnce)
{
    const int columns = area.Width() / kTile;
    const int count = columns * (area.Height() / kTile);
    std::vector<std::unique_ptr<CLayer>> tiles(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        tiles[size_t(i)] = Solid(CSize(kTile, kTile), kBlue, area.TopLeft() + CSize(i % columns * kTile, i / columns * kTile));
    const auto draw = [&](int i) { layer.RenderInto(*tiles[size_t(i)], transform, true); };
    if (atOnce)
        tbb::parallel_for(0, count, draw);
    else
        for (int i = 0; i < count; ++i) draw(i);
    return tiles;
}

bool SamePixels(const CLayer& a, const CLayer& b)
{
    const LockedBitmap& x = *a.GetBitmap();
    const LockedBitmap& y = *b.GetBitmap();
    return std::memcmp(x.GetBits(), y.GetBits(), size_t(x.GetBytesPerScanline()) * x.Height()) == 0;
}

} // namespace

TEST(LayerConcurrentRender, ALayerWithEffectsDrawsIntoManyTilesAtOnceAsOneAtATime)
{
    const CSize size(320, 240);
    Kernel::CPtr<CProbedBitmap> pixels(new CProbedBitmap);
    ASSERT_TRUE(pixels->CreateBitmap(size.cx, size.cy, 32, Kernel::ColourOrder::BGR, 0, true, 0xFFFFFFFF));
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            SetSamples(*pixels, CPoint(x, y), {unsigned(x % 256), unsigned(y), unsigned((x ^ y) % 256), unsigned(96 + x % 160)});
    CLayer layer;
    ASSERT_TRUE(layer.SetBitmap(pixels.get(), true));
    layer.Offset(CPoint(15, 10));
    layer.SetOpacity(70);
    layer.SetBlendMode(BlendMode::Multiply); // every row goes through the blend's parallel loop
    layer.GetLayerEffects().SetEffect(CEnabledTestEffect());
    ASSERT_TRUE(layer.IsAnyEffectEnabled());
    pixels->layer = &layer;

    const CRect area(0, 0, 400, 300);
    for (const O2DLtGeneral& transform : {O2DLtGeneral(), O2DLtGeneral(1.25, 0.1, -0.1, 1.25, 7, -5)}) {
        SCOPED_TRACE(transform.IsIdentity() ? "untransformed" : "transformed");
        const auto serial = DrawTiles(layer, area, transform, false);
        const auto parallel = DrawTiles(layer, area, transform, true);
        for (size_t i = 0; i < serial.size(); ++i) EXPECT_TRUE(SamePixels(*serial[i], *parallel[i])) << "tile " << i;
        EXPECT_NE(At(*serial[size_t(area.Width() / kTile + 1)], CPoint(60, 60)), kBlue); // the layer reached it
    }
    EXPECT_GE(pixels->probes.load(), CProbedBitmap::kProbes);
    EXPECT_EQ(pixels->locked.load(), 0) << "the layer's lock was held while its pixels were blended";
    EXPECT_EQ(pixels->open.load(), 0) << "the layer's shared effect set was open while its pixels were blended";
    EXPECT_FALSE(layer.GetLayerEffects().IsOpen());
}

/*
 * Checks the conversion of linear float planes into a 32-bit preview, and the progress object that
 * passes a worker's abort on to a filter. The conversion tests fill small planes, convert them
 * into a prepared preview and read its bytes. The progress test needs a worker object but never
 * starts it; it sets and resets the abort event by hand.
 */
#include "platform/raster/RasterMemoryBitmap.h"
#include "src/hdr/BilateralFilter.h"
#include "src/hdr/FloatPlane.h"
#include "src/hdr/HdrThread.h"
#include "src/hdr/LinearPreview.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

// Every byte starts at 7, a value no test expects from the conversion, so bytes that were not
// written can be recognised.
Kernel::CPtr<Kernel::CBaseBitmap> Preview(int width, int height)
{
    Kernel::CPtr<CRasterMemoryBitmap> preview(new CRasterMemoryBitmap);
    EXPECT_TRUE(preview->Create(width, height, 32, Kernel::ColourOrder::BGR, 0));
    for (int y = 0; y < height; ++y) std::fill_n(preview->GetRow(y), width * 4, BYTE(7));
    return Kernel::CPtr<Kernel::CBaseBitmap>(preview.get());
}

} // namespace

TEST(LinearPreview, LinearValuesBecomeSrgbBytesInBlueGreenRedOrderWithOpaqueAlpha)
{
    struct Case {
        float linear;
        BYTE byte;
    };
    // Up to 0.0031308 the curve is linear: 0.001 · 12.92 · 255 = 3.29 gives 3. Above it, 0.5
    // becomes 0.7354, or 187.5 of 255, and rounds to 188. Values outside 0 to 1 are clamped, and
    // NaN must give 0.
    const Case cases[] = {{0.0f, 0},     {0.0031308f, 10}, {0.5f, 188},   {1.0f, 255},
                          {-0.25f, 0},   {7.5f, 255},      {0.001f, 3},   {std::numeric_limits<float>::quiet_NaN(), 0},
                          {0.18f, 118}};
    const int count = int(std::size(cases));
    // Plane 0 (blue) holds the case, green a tenth of 1, red 1: each byte lands in its place.
    std::vector<Kernel::CPtr<Kernel::CBaseBitmap>> planes;
    for (int c = 0; c < 3; ++c) planes.push_back(HdrPlanes::CreateFloatPlane(count, 1));
    for (int x = 0; x < count; ++x) {
        HdrPlanes::FloatRow(*planes[0], 0)[x] = cases[x].linear;
        HdrPlanes::FloatRow(*planes[1], 0)[x] = 0.1f;
        HdrPlanes::FloatRow(*planes[2], 0)[x] = 1.0f;
    }
    const auto preview = Preview(count, 1);
    ConvertLinearPlanesToPreview(planes, *preview);
    for (int x = 0; x < count; ++x) {
        const BYTE* pixel = preview->GetRow(0) + x * 4;
        EXPECT_EQ(pixel[0], cases[x].byte) << cases[x].linear;
        EXPECT_EQ(pixel[1], 89) << "green 0.1";
        EXPECT_EQ(pixel[2], 255);
        EXPECT_EQ(pixel[3], 255);
    }
}

TEST(LinearPreview, OnlyTheAreaPlanesAndPreviewShareIsWritten)
{
    std::vector<Kernel::CPtr<Kernel::CBaseBitmap>> planes;
    for (int c = 0; c < 3; ++c) {
        // Planes of 3 × 5 and a preview of 4 × 2 share 3 × 2 pixels. Each is larger in one
        // direction, so both limits matter; following the planes' five rows would write past the
        // preview.
        planes.push_back(HdrPlanes::CreateFloatPlane(3, 5));
        for (int y = 0; y < 5; ++y) std::fill_n(HdrPlanes::FloatRow(*planes.back(), y), 3, 1.0f);
    }
    const auto preview = Preview(4, 2);
    ConvertLinearPlanesToPreview(planes, *preview);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(preview->GetRow(y)[2 * 4], 255);
        EXPECT_EQ(preview->GetRow(y)[3 * 4], 7) << "the column beyond the planes stays";
    }
}

namespace {

// Supplies an empty Go so that a worker can be created just for its abort event.
struct IdleHdrThread : CHdrThread {
    void Go() override {}
};

} // namespace

TEST(HdrEffectFilterProgress, AsksTheFilterToStopWhileItsWorkersAbortIsSet)
{
    IdleHdrThread worker;
    CHdrEffectFilterProgress progress(&worker);
    EXPECT_FALSE(progress.IsCancelRequested());
    worker.Abort();
    EXPECT_TRUE(progress.IsCancelRequested());
    // A query that consumed the event would answer false this second time, and a filter that asks
    // repeatedly would carry on.
    EXPECT_TRUE(progress.IsCancelRequested()) << "asking does not clear the abort";
    worker.m_abortEvent.Reset();
    EXPECT_FALSE(progress.IsCancelRequested());
    // Without a worker there is nothing to abort, so the answer is false.
    EXPECT_FALSE(CHdrEffectFilterProgress(nullptr).IsCancelRequested());
}

// The quick-mask tint lands in the colour's own channels whichever byte order the target keeps.
#include "RegionTestSupport.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <gtest/gtest.h>

TEST(CRegionTint, AnOpaqueTintWritesRedWhereTheTargetKeepsRed)
{
    for (const int order : {int(Kernel::ColourOrder::BGR), int(Kernel::ColourOrder::RGB)}) {
        SCOPED_TRACE(order);
        Kernel::CPtr<Kernel::CBaseBitmap> target(new Kernel::CMemoryBaseBitmap);
        ASSERT_TRUE(target->Create(4, 4, 32, order, 0));
        // The target starts at zero, so a 255 found later can only have come from Render.
        target->Clear(0);
        WinPaintContext context;
        ASSERT_TRUE(context.SetTarget(target.get()));
        CRegion region;
        region.Create(CRect(0, 0, 4, 4), 255, 8);
        region.Render(context, O2DLtGeneral(), CRegion::Tint, RGB(255, 0, 0), 100, 0, 0);
        const BYTE* pixel = target->GetBits(CPoint(1, 1));
        // Red is byte 0 of a pixel in RGB order and byte 2 in BGR, so 2 - red is the blue byte: 2
        // in RGB, 0 in BGR. Swapped channels would put the 255 there.
        const int red = order == Kernel::ColourOrder::RGB ? 0 : 2;
        EXPECT_EQ(pixel[red], 255);
        EXPECT_EQ(pixel[2 - red], 0);
    }
}

// A mask's refinements (mode, expansion, feather, opacity): kept by copies and both stored
// forms, and turned into the pixels that limit a filter.
#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"

#include <gtest/gtest.h>

namespace {

Kernel::CPtr<CFilterParamsMask> Square(int left, int top, int right, int bottom)
{
    Kernel::CPtr<CFilterParamsMask> mask(new CFilterParamsMask("Square"));
    O2DPolyPolygon outline;
    outline.AddPolygon(O2DArrayPoint({CPoint(left, top), CPoint(right, top), CPoint(right, bottom), CPoint(left, bottom)}));
    mask->SetOutline(outline);
    return mask;
}

Kernel::CPtr<CFilterParamsMask> Refined(int mode, int expand, int feather, int opacity)
{
    Kernel::CPtr<CFilterParamsMask> mask = Square(20, 20, 40, 40);
    mask->SetMode(mode);
    mask->SetExpand(expand);
    mask->SetFeather(feather);
    mask->SetOpacity(opacity);
    return mask;
}

} // namespace

TEST(MaskRecord, RefinementsSurviveCopiesAndBothStoredForms)
{
    CGaussianBlurParams blur;
    blur.SetMask(Refined(CFilterParamsMask::Protect, -7, 12, 40));
    const auto fresh = [] {
        auto read = std::make_unique<CGaussianBlurParams>();
        return read;
    };
    const auto archived = [&] {
        auto read = fresh();
        LoadForm(StoredForm(blur), *read);
        return read;
    };
    const auto listed = [&] {
        auto read = fresh();
        IClassProperty list;
        EXPECT_TRUE(blur.GetProperties(list));
        EXPECT_TRUE(read->SetProperties(list));
        return read;
    };
    for (const auto& [form, read] : {std::pair<const char*, std::unique_ptr<CFilterParams>>{"clone", blur.Clone()},
                                     {"archive", archived()},
                                     {"properties", listed()}}) {
        ASSERT_TRUE(read->GetMask()) << form;
        const CFilterParamsMask& mask = *read->GetMask();
        EXPECT_EQ(mask.GetMode(), CFilterParamsMask::Protect) << form;
        EXPECT_EQ(mask.GetExpand(), -7) << form;
        EXPECT_EQ(mask.GetFeather(), 12) << form;
        EXPECT_EQ(mask.GetOpacity(), 40) << form;
        EXPECT_TRUE(read->IsEqual(blur)) << form;
    }
    // A change of any refinement is another value.
    for (int which = 0; which < 4; ++which) {
        std::unique_ptr<CFilterParams> other = blur.Clone();
        Kernel::CPtr<CFilterParamsMask> mask(new CFilterParamsMask(*other->GetMask()));
        if (which == 0) mask->SetMode(CFilterParamsMask::Select);
        if (which == 1) mask->SetExpand(3);
        if (which == 2) mask->SetFeather(0);
        if (which == 3) mask->SetOpacity(100);
        other->SetMask(mask);
        EXPECT_FALSE(other->IsEqual(blur)) << which;
    }
}

TEST(MaskRecord, OlderListsReadDefaultsAndDamagedModesAreRefused)
{
    CGaussianBlurParams blur;
    blur.SetMask(Refined(CFilterParamsMask::Protect, 5, 5, 50));
    IClassProperty list;
    ASSERT_TRUE(blur.GetProperties(list));
    IClassProperty* mask = list.GetChild("Mask");
    ASSERT_TRUE(mask);
    // A list written before the refinements existed.
    IClassProperty older;
    for (const char* key : {"Name", "Counts", "Points"}) {
        CVariant value;
        ASSERT_TRUE(mask->GetValue(key, value));
        older.SetValue(key, value);
    }
    CFilterParamsMask read;
    ASSERT_TRUE(read.SetProperties(older));
    EXPECT_EQ(read.GetMode(), CFilterParamsMask::Select);
    EXPECT_EQ(read.GetOpacity(), 100);
    EXPECT_EQ(read.GetOutline(), blur.GetMask()->GetOutline());
    // A mode that is neither Select nor Protect.
    mask->SetValue("Mode", CVariant(2));
    CFilterParamsMask damaged;
    EXPECT_FALSE(damaged.SetProperties(*mask));
    EXPECT_FALSE(damaged.SetMode(7));
    EXPECT_EQ(damaged.GetMode(), CFilterParamsMask::Select);
    // Values beyond their ranges are held at the ends.
    damaged.SetExpand(300);
    damaged.SetFeather(-4);
    damaged.SetOpacity(101);
    EXPECT_EQ(damaged.GetExpand(), 100);
    EXPECT_EQ(damaged.GetFeather(), 0);
    EXPECT_EQ(damaged.GetOpacity(), 100);
}

TEST(MaskRecord, RefinementsShapeTheGeneratedMask)
{
    // The square (20, 20)-(40, 40) in a 60 x 60 mask; samples along row 30.
    struct Case {
        const char* what;
        int mode, expand, feather, opacity;
        int x;
        int low, high; // the sample lies within [low, high]
    };
    const int S = CFilterParamsMask::Select, P = CFilterParamsMask::Protect;
    const Case cases[] = {
        {"inside", S, 0, 0, 100, 30, 255, 255},
        {"outside", S, 0, 0, 100, 19, 0, 0},
        {"last inside column", S, 0, 0, 100, 39, 255, 255},
        {"protect inside", P, 0, 0, 100, 30, 0, 0},
        {"protect outside", P, 0, 0, 100, 10, 255, 255},
        {"half opacity inside", S, 0, 0, 50, 30, 127, 127},
        {"half opacity outside", S, 0, 0, 50, 10, 0, 0},
        {"protect at half opacity", P, 0, 0, 50, 10, 127, 127},
        {"expanded reaches 4 px out", S, 5, 0, 100, 16, 255, 255},
        {"expanded stops by 6 px out", S, 5, 0, 100, 14, 0, 0},
        {"contracted leaves 3 px in", S, -5, 0, 100, 23, 0, 0},
        {"contracted keeps 6 px in", S, -5, 0, 100, 26, 255, 255},
        {"feathered edge is half", S, 0, 10, 100, 20, 90, 170},
        {"feathered centre is full", S, 0, 10, 100, 30, 250, 255},
        {"feathered reaches out", S, 0, 10, 100, 17, 10, 120},
        {"feathered far outside", S, 0, 10, 100, 5, 0, 0},
    };
    for (const Case& c : cases) {
        const Kernel::CPtr<Kernel::CBaseBitmap> mask = Refined(c.mode, c.expand, c.feather, c.opacity)->GenerateMask(60, 60);
        ASSERT_TRUE(mask) << c.what;
        const unsigned sample = SampleAt(*mask, c.x, 30);
        EXPECT_GE(sample, unsigned(c.low)) << c.what;
        EXPECT_LE(sample, unsigned(c.high)) << c.what;
    }
}

TEST(MaskRecord, EdgesAreAntialiasedAndDistancesFollowTheScale)
{
    // An edge through the middle of column 10 covers half of it.
    Kernel::CPtr<CFilterParamsMask> half(new CFilterParamsMask("Half"));
    O2DPolyPolygon outline;
    outline.AddPolygon(O2DArrayPoint({CPoint(0, 0), CPoint(21, 0), CPoint(21, 20), CPoint(0, 20)}));
    half->SetOutline(outline);
    const O2DLtScale halved(0.5);
    const Kernel::CPtr<Kernel::CBaseBitmap> small = half->GenerateMask(20, 20, &halved);
    ASSERT_TRUE(small);
    EXPECT_EQ(SampleAt(*small, 9, 5), 255u);
    EXPECT_NEAR(int(SampleAt(*small, 10, 5)), 128, 1);
    EXPECT_EQ(SampleAt(*small, 11, 5), 0u);
    // An expansion of 10 image pixels is 5 pixels of a mask at half the size.
    Kernel::CPtr<CFilterParamsMask> grown = Refined(CFilterParamsMask::Select, 10, 0, 100);
    const Kernel::CPtr<Kernel::CBaseBitmap> reduced = grown->GenerateMask(30, 30, &halved);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(SampleAt(*reduced, 6, 15), 255u);
    EXPECT_EQ(SampleAt(*reduced, 4, 15), 0u);
}

// The profile's named masks as pixels for renders: made once, made again when the mask, the
// size or the scale changes, and replaced in place for every panel sharing the mask.
#include "src/corvane/engine/Profile.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

Kernel::CPtr<CFilterParamsMask> Square(const char* name)
{
    Kernel::CPtr<CFilterParamsMask> mask(new CFilterParamsMask(name));
    mask->SetOutline(O2DPolyPolygon(O2DArrayPoint({CPoint(10, 10), CPoint(30, 10), CPoint(30, 30), CPoint(10, 30)})));
    return mask;
}

BYTE At(const Kernel::CBaseBitmap& mask, int x, int y) { return mask.GetRow(y)[x]; }

} // namespace

TEST(ProfileMaskCache, MasksAreMadeOnceAndAgainOnlyWhenTheyChange)
{
    Profile profile;
    profile.AddMask(Square("Sky"));
    EXPECT_FALSE(profile.GetMaskCache("Sea", false, CSize(40, 40), nullptr)) << "no mask of that name";
    const Kernel::CPtr<Kernel::CBaseBitmap> first = profile.GetMaskCache("Sky", false, CSize(40, 40), nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(At(*first, 20, 20), 255);
    EXPECT_EQ(At(*first, 5, 5), 0);
    EXPECT_EQ(profile.GetMaskCache("Sky", false, CSize(40, 40), nullptr), first) << "kept";
    // The shared mask changed in place (the mask panel's Accept): made again, as Protect.
    CFilterParamsMask protect(*profile.GetMaskByID("Sky"));
    protect.SetMode(CFilterParamsMask::Protect);
    profile.UpdateMask("Sky", protect);
    const Kernel::CPtr<Kernel::CBaseBitmap> second = profile.GetMaskCache("Sky", false, CSize(40, 40), nullptr);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(At(*second, 20, 20), 0);
    EXPECT_EQ(At(*second, 5, 5), 255);
    // Previews are kept apart and follow the scale.
    const O2DLtScale half(0.5);
    const Kernel::CPtr<Kernel::CBaseBitmap> preview = profile.GetMaskCache("Sky", true, CSize(20, 20), &half);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetSize(), CSize(20, 20));
    EXPECT_EQ(At(*preview, 3, 3), 255);
    EXPECT_EQ(At(*preview, 10, 10), 0);
    EXPECT_EQ(profile.GetMaskCache("Sky", false, CSize(40, 40), nullptr), second) << "the full-size mask stays";
}

TEST(ProfileMaskCache, AnUpdateUnderAnotherNameMovesTheMaskAndItsGroup)
{
    Profile profile;
    profile.AddMask(Square("Sky"));
    profile.SetGroupNames({"Global", "Sky"});
    const Kernel::CPtr<CFilterParamsMask> shared = profile.GetMaskByID("Sky");
    CFilterParamsMask renamed(*shared);
    renamed.SetName("Clouds");
    profile.UpdateMask("Sky", renamed);
    EXPECT_FALSE(profile.GetMaskByID("Sky"));
    EXPECT_EQ(profile.GetMaskByID("Clouds"), shared) << "the same object, which the panels share";
    EXPECT_EQ(profile.GetGroupNames(), (std::vector<std::string>{"Global", "Clouds"}));
    profile.UpdateMask("Sea", renamed);
    EXPECT_EQ(profile.CountMasks(), 1);
}

// A favourite's picture: the image shrunk to a thumbnail and rendered through the kept panels as
// the stack renders them, with masks drawn at the thumbnail's scale.
#include "src/corvane/workspace/ProfileThumbnail.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/Profile.h"
#include "src/util/bitmap/LockedLTB.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

constexpr int kWidth = 640, kHeight = 400;
constexpr DWORD kGrey = 0xFF808080;

// A brightening panel; masked by a square over the middle third of the picture (in the
// picture's pixels), as the group's mask or its own.
enum class Masked { No, ByItsGroup, ByItself };

std::unique_ptr<Profile> Brightening(Masked masked)
{
    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_brightness = 100;
    auto profile = std::make_unique<Profile>("Brighter middle");
    profile->AddPlugin(std::make_unique<CvnPlugin>(3008, std::move(params)));
    if (masked == Masked::No) return profile;
    Kernel::CPtr<CFilterParamsMask> middle(new CFilterParamsMask("Middle"));
    middle->SetOutline(O2DPolyPolygon(O2DArrayPoint({CPoint(213, 133), CPoint(427, 133), CPoint(427, 267), CPoint(213, 267)})));
    profile->AddMask(middle);
    CvnPlugin& panel = *profile->GetPlugin(0);
    panel.SetMask(middle, true);
    panel.SetFirstInGroup(masked == Masked::ByItsGroup);
    return profile;
}

Kernel::CPtr<LockedBitmap> GreyPicture()
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(kWidth, kHeight, 32, 1, 0, true, kGrey);
    return bitmap;
}

BYTE GreenAt(const LockedBitmap& picture, int x, int y) { return picture.GetRow(y)[4 * x + 1]; }

} // namespace

TEST(ProfileThumbnail, TheThumbnailShowsThePanelsEffectWhereTheirMaskLetsIt)
{
    const Kernel::CPtr<LockedBitmap> picture = GreyPicture();
    for (const Masked masked : {Masked::No, Masked::ByItsGroup, Masked::ByItself}) {
        const std::unique_ptr<Profile> profile = Brightening(masked);
        const Kernel::CPtr<LockedBitmap> thumbnail = MakeProfileThumbnail(*picture, profile.get());
        ASSERT_TRUE(thumbnail);
        ASSERT_EQ(thumbnail->GetSize(), CSize(64, 40));
        EXPECT_GT(GreenAt(*thumbnail, 32, 20), 0x80 + 20) << int(masked) << ": the middle brightened";
        if (masked == Masked::No)
            EXPECT_GT(GreenAt(*thumbnail, 3, 3), 0x80 + 20) << "without a mask the corner too";
        else
            EXPECT_NEAR(GreenAt(*thumbnail, 3, 3), 0x80, 1) << int(masked) << ": the corner outside the mask";
    }
    const Kernel::CPtr<LockedBitmap> plain = MakeProfileThumbnail(*picture, nullptr);
    ASSERT_TRUE(plain);
    EXPECT_NEAR(GreenAt(*plain, 32, 20), 0x80, 1);
}

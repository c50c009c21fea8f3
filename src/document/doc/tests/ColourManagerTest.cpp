// A document's colour management over the settings of a registry in a scratch folder: which
// transforms exist, what they are built from, and profiles that cannot be used.
#include "src/document/doc/ColourManager.h"

#include "platform/common/OCMessage.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/colour/testing/TestProfiles.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Members are built in this order and destroyed in reverse, so the folder and registry outlive the
// manager whose settings point at them. The settings are a reference into the manager, so what a
// test changes there is what the manager reads.
struct ColourManagerTest : ::testing::Test {
    ScratchFolder folder{"colour-manager"};
    OCRegistry registry{folder / "user.xml", false};
    CColourManager manager{nullptr, CColourSettings(&registry)};
    CColourSettings& settings = manager.GetSettings();
};

TEST_F(ColourManagerTest, WithNoValuesNothingIsCorrected)
{
    EXPECT_EQ(manager.CreateDisplayColourTransform(false), nullptr);
    EXPECT_EQ(manager.CreateDisplayColourTransform(true), nullptr);
    EXPECT_EQ(manager.CreateOutputTransform(false), nullptr);
    EXPECT_EQ(manager.CreateOutputTransform(true), nullptr);
    // Unlike the other transforms, this one exists even when nothing is configured; its profile
    // names are then empty.
    const auto bitmap = manager.CreateBitmapTransform();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->GetLogColSpaceRgb().empty());
    EXPECT_TRUE(bitmap->GetLogColSpaceCmyk().empty());
    EXPECT_EQ(bitmap->GetCT_Quality(), OndixGDI::CGDIColourTransform::kPerceptual);

    std::string name = "kept";
    // A missing value returns false and leaves the caller's string alone, so a default put there
    // beforehand survives.
    EXPECT_FALSE(settings.GetColourProfile(CColourSettings::kScreenCmyk, name));
    EXPECT_EQ(name, "kept");
    settings.SetColourProfileEnabled(CColourSettings::kPdfRgb, true);
    EXPECT_TRUE(settings.IsColourProfileEnabled(CColourSettings::kPdfCmyk)) << "one switch for both PDF kinds";
}

TEST_F(ColourManagerTest, TheDisplayAndOutputTransformsComeFromTheirProfiles)
{
    const std::string adobe = (folder / "AdobeRGB1998.icc").string(), press = (folder / "press.icc").string();
    ASSERT_TRUE(SaveAdobeRgbProfile(adobe));
    ASSERT_TRUE(SaveTestCmykProfile(press));
    settings.SetColourProfileEnabled(CColourSettings::kBitmapRgb, true);
    EXPECT_EQ(manager.CreateDisplayColourTransform(false), nullptr) << "the screen switch is off";
    settings.SetColourProfileEnabled(CColourSettings::kScreen, true);
    settings.SetColourProfile(CColourSettings::kScreen, adobe);
    // The proofing profile is stored now but has no effect until its own switch is turned on
    // below.
    settings.SetColourProfile(CColourSettings::kScreenProofing, press);

    auto display = manager.CreateDisplayColourTransform(false);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetDestinationProfile(), adobe);
    EXPECT_TRUE(display->GetTargetProfile().empty());
    // With proofing on, the normal display transform still ends at the screen profile and gains
    // the press as its target profile. Asking for the proof itself makes the press the destination
    // instead, marked as a device.
    settings.SetColourProfileEnabled(CColourSettings::kScreenProofing, true);
    EXPECT_EQ(manager.CreateDisplayColourTransform(false)->GetTargetProfile(), press);
    auto proof = manager.CreateDisplayColourTransform(true);
    ASSERT_NE(proof, nullptr);
    EXPECT_EQ(proof->GetDestinationProfile(), press);
    EXPECT_TRUE(proof->IsDestinationDevice());

    settings.SetColourProfileEnabled(CColourSettings::kPdfCmyk, true);
    settings.SetColourProfile(CColourSettings::kPdfCmyk, press);
    // Output uses relative colorimetric quality, where the bitmap transform above has perceptual.
    auto output = manager.CreateOutputTransform(true);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetCT_Quality(), OndixGDI::CGDIColourTransform::kRelativeColorimetric);
    EXPECT_EQ(output->GetDestinationProfile(), press);
}

TEST_F(ColourManagerTest, ANonIccProfileIsRefusedWithOneMessageAndActsAsOff)
{
    std::vector<std::string> messages;
    // The handler writes into a local vector, so it has to be taken out again before the test
    // ends.
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    const std::string text = (folder / "notes.icc").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // manager looks at it.
    std::ofstream(text) << "these are notes";
    settings.SetColourProfileEnabled(CColourSettings::kBitmapRgb, true);
    settings.SetColourProfileEnabled(CColourSettings::kScreen, true);
    settings.SetColourProfile(CColourSettings::kScreen, text);
    EXPECT_EQ(manager.CreateDisplayColourTransform(false), nullptr);
    // The second call must fail as quietly as a switched-off profile, which is why one message is
    // expected and not two.
    EXPECT_EQ(manager.CreateDisplayColourTransform(false), nullptr);
    EXPECT_EQ(messages.size(), 1u);
    OCSetMessageHandler({});
}

} // namespace

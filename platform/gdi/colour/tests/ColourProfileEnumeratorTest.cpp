// Installed profiles sorted into RGB, monitor, printer and CMYK lists by what the files say.
#include "platform/gdi/colour/ColourProfileEnumerator.h"

#include "platform/gdi/colour/testing/TestProfiles.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <fstream>

namespace {

// Returns void because ASSERT_TRUE needs that. The device class is overwritten after creation, so
// an sRGB profile can pose as a printer's.
void SaveProfile(const std::filesystem::path& path, cmsProfileClassSignature kind, bool rgb, const char* description)
{
    cmsHPROFILE profile = rgb ? cmsCreate_sRGBProfile() : cmsCreateLab4Profile(nullptr);
    cmsSetDeviceClass(profile, kind);
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description);
    // The tag keeps its own copy of the text, which is why it can be freed before the profile is
    // saved.
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    ASSERT_TRUE(cmsSaveProfileToFile(profile, path.c_str()));
    cmsCloseProfile(profile);
}

} // namespace

TEST(ColourProfileEnumerator, ListsRgbMonitorAndPrinterProfilesAndSkipsOtherFiles)
{
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "sub");
    SaveProfile(folder / "screen.icc", cmsSigDisplayClass, true, "My Screen");
    SaveProfile(folder / "sub" / "press.icc", cmsSigOutputClass, true, "Press");
    // Neither RGB nor CMYK, and neither a monitor nor a printer, so this valid profile must appear
    // in no list.
    SaveProfile(folder / "lab.icc", cmsSigAbstractClass, false, "Lab");
    std::ofstream(folder / "notes.txt") << "not a profile";
    ASSERT_TRUE(SaveTestCmykProfile(folder / "sub" / "cmyk.icc"));

    // The second folder does not exist; the lists must still be filled from the first and its
    // subfolder.
    CColourProfileEnumerator profiles({folder.Path(), folder.Path() / "missing"});
    // Directory order is unspecified, so lists of two entries are sorted by file name before
    // comparing.
    auto sorted = [](std::vector<ColourProfilePair> list) {
        std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.fileName < b.fileName; });
        return list;
    };
    // Colour space and device class are judged separately: press.icc is RGB data in the output
    // class, so it is expected here and among the printers.
    EXPECT_EQ(sorted(profiles.EnumRGB()), (std::vector<ColourProfilePair>{{"Press", "press.icc"}, {"My Screen", "screen.icc"}}));
    EXPECT_EQ(profiles.EnumMonitor(), (std::vector<ColourProfilePair>{{"My Screen", "screen.icc"}}));
    EXPECT_EQ(sorted(profiles.EnumPrinters()), (std::vector<ColourProfilePair>{{"cmyk.icc", "cmyk.icc"}, {"Press", "press.icc"}}));
    EXPECT_EQ(profiles.EnumCMYK(), (std::vector<ColourProfilePair>{{"cmyk.icc", "cmyk.icc"}})) << "a profile without a description shows its file name";
}

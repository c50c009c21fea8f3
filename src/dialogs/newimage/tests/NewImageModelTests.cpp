// The New Image dialog's rules without a window, over a document-size gallery in a scratch
// folder: units and resolution, presets against "Custom", the proposed preset name and the
// categories' notifications.
#include "src/dialogs/newimage/NewImageModel.h"

#include "src/galleries/presets/DocumentSizeGallery.h"
#include "src/galleries/testing/GalleryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A concrete gallery with just the overrides these tests need, so that the model can be run on
// real groups and items.
struct SizesGallery : CGalleryManager {
    SizesGallery() : CGalleryManager("zhu") {}
    std::string GetFolderKey() const override { return "DocumentSizesDir"; }
    bool IsUserOnly() const override { return true; }
};

struct NewImageModelTest : ::testing::Test {
    // Declared before the gallery so that the scratch folder is set up first and torn down last.
    GalleryFolders folders;
    SizesGallery gallery;

    NewImageModelTest()
    {
        gallery.AddObserver(nullptr);
        // This becomes category 0. The names already sort in the order added, so list positions
        // and gallery indexes agree in these tests.
        AddCategory("Photo", {{"A 640 x 480", 640, 480}, {"B 800 x 600", 800, 600}});
    }
    ~NewImageModelTest() override { gallery.RemoveObserver(nullptr); }
    struct Preset {
        const char* name;
        int width, height;
    };
    // Adds a group and fills it through the gallery, after beginning its use. The presets are
    // sized in pixels at 72 per inch, a resolution unlike the 96 of StartAt400, so a test can tell
    // whether a preset was applied.
    int AddCategory(const char* name, std::initializer_list<Preset> presets)
    {
        auto group = std::make_unique<CGalleryGroup>();
        group->SetName(name);
        const int index = gallery.AddGroup(std::move(group));
        gallery.BeginUseGroup(index);
        for (const Preset& p : presets) {
            Kernel::CPtr<CDocumentSizeItem> item(new CDocumentSizeItem);
            item->SetName(p.name);
            item->m_width = p.width;
            item->m_height = p.height;
            item->m_units = 7;
            item->m_resolutionUnits = 1;
            item->m_resolution = 72;
            gallery.AddItem(index, item.get());
        }
        return index;
    }
    // Leaves presetItem at -1, so Open selects "Custom" and the 400 x 400 is not overwritten by a
    // preset.
    static void StartAt400(CNewImageModel& model)
    {
        model.width = model.height = 400;
        model.resolution = 96;
        model.resolutionUnits = 1;
        model.Open();
    }
};

} // namespace

TEST_F(NewImageModelTest, InchesAndPixelsPerCentimetreShowTheSizeInThoseUnits)
{
    CNewImageModel model(gallery);
    StartAt400(model);
    EXPECT_TRUE(model.customShown) << "no preset asked for";
    EXPECT_EQ(model.sizes[size_t(model.selectedSize)].name, "Custom");
    model.SelectSizeUnit(1);
    // 400 pixels / 96 per inch = 4.167 inches.
    EXPECT_NEAR(model.shownWidth, 4.167, 0.0005);
    EXPECT_NEAR(model.shownHeight, 4.167, 0.0005);
    model.SelectResolutionUnit(1);
    // 96 per inch / 2.54 = 37.795 per centimetre; the stored resolution stays 96.
    EXPECT_NEAR(model.shownResolution, 37.795, 0.0005);
}

TEST_F(NewImageModelTest, AResolutionChangeChangesThePixelsOnlyWhenTheSizeIsALength)
{
    CNewImageModel model(gallery);
    StartAt400(model);
    model.ResolutionEdited(192);
    EXPECT_EQ(model.width, 400) << "in pixels the pixel counts stay";
    // At 192 per inch the 400 pixels now show as 2.083 inches. Going back to 96 keeps that length,
    // and 2.083 * 96 gives 200.
    model.SelectSizeUnit(1);
    model.ResolutionEdited(96);
    EXPECT_EQ(model.width, 200) << "in inches the print size stays";
    EXPECT_EQ(model.height, 200);
}

TEST_F(NewImageModelTest, AnUnchangedWidthKeepsThePresetAndAHeightEditSelectsCustom)
{
    CNewImageModel model(gallery);
    // Position 1 is "B 800 x 600", whose size and resolution Open copies over the model's
    // defaults.
    model.presetItem = 1;
    model.Open();
    ASSERT_FALSE(model.customShown);
    EXPECT_EQ(model.width, 800);
    EXPECT_EQ(model.resolution, 72);
    model.WidthEdited(model.shownWidth);
    EXPECT_TRUE(model.HasPreset());
    // The same height is passed back on purpose: unlike the width, it selects "Custom" without
    // comparing.
    model.HeightEdited(model.shownHeight);
    EXPECT_TRUE(model.customShown);
    EXPECT_FALSE(model.HasPreset());
    model.Accept();
    // "Custom" is stored as -1, while the category is still remembered.
    EXPECT_EQ(model.presetItem, -1);
    EXPECT_EQ(model.presetCategory, 0);
}

TEST_F(NewImageModelTest, APresetIndexBeyondTheListOpensWithCustom)
{
    CNewImageModel model(gallery);
    model.presetItem = 5;
    model.Open();
    EXPECT_TRUE(model.customShown);
    // The two presets and "Custom".
    EXPECT_EQ(model.sizes.size(), 3u);
}

TEST_F(NewImageModelTest, AddSizeProposesTheSizeInTheShownUnitAndAddsThePreset)
{
    CNewImageModel model(gallery);
    StartAt400(model);
    EXPECT_EQ(model.ProposedPresetName(), "400 x 400");
    model.SelectSizeUnit(2);
    // 400 * 2.54 / 96 = 10.583 centimetres.
    EXPECT_EQ(model.ProposedPresetName(), "10.583 x 10.583");
    // The scripted answer to the name prompt; asked then records the name that was proposed.
    folders.prompts.names = {"Square"};
    model.AddSize();
    ASSERT_EQ(folders.prompts.asked, std::vector<std::string>{"10.583 x 10.583"});
    ASSERT_TRUE(model.HasPreset()) << "the new preset is selected";
    EXPECT_EQ(model.sizes[size_t(model.selectedSize)].name, "Square");
    // Gallery index 2, after the two presets of the fixture. The size was proposed in centimetres
    // but is stored as 400 pixels, with unit 0 kept for showing it.
    auto* added = dynamic_cast<CDocumentSizeItem*>(gallery.GetGroup(0)->GetItem(2));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->m_width, 400);
    EXPECT_EQ(added->m_units, 0);
}

TEST_F(NewImageModelTest, DeletingTheOnlyCategoryLeavesNoneAndCustom)
{
    CNewImageModel model(gallery);
    model.presetItem = 0;
    model.Open();
    int changes = 0;
    // Set after Open, so the count covers the deletion alone; the handler must report it exactly
    // once.
    model.onChanged = [&changes] { ++changes; };
    model.DeleteCategory();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(model.shownCategory, -1);
    EXPECT_TRUE(model.categories.empty());
    // The deleted category's presets are gone and only "Custom" remains.
    ASSERT_EQ(model.sizes.size(), 1u);
    EXPECT_TRUE(model.customShown);
    EXPECT_FALSE(model.HasCategory());
}

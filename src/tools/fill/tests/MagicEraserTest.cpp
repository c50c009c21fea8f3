/*
 * Checks when the magic eraser may run and how its stored settings are read and written. Each test
 * builds its own document or scratch registry, so the two share nothing and can run in either
 * order.
 */
#include "src/tools/fill/MagicEraserMt.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "src/settings/SettingSchema.h"

#include <gtest/gtest.h>

TEST(MagicEraser, ErasesOnlyUnlockedPixelsOfEightBitRgbDocuments)
{
    const struct {
        int colourMode;
        int bits;
        DWORD state;
        bool erases;
    } cases[] = {
        {ColourMode::RGB, 8, LayerState::Visible, true},
        {ColourMode::RGB, 16, LayerState::Visible, false},
        {ColourMode::Greyscale, 8, LayerState::Visible, false},
        {ColourMode::CMYK, 8, LayerState::Visible, false},
        {ColourMode::RGB, 8, LayerState::Visible | LayerState::LockTransparency, false},
        {ColourMode::RGB, 8, 0, false},
    };
    // Each case gets a fresh document. The layer's bitmap stays 8-bit RGB throughout, so only the
    // document's mode and depth and the layer's state decide the result.
    for (const auto& c : cases) {
        CTavrinDoc document;
        document.SetColourMode(c.colourMode);
        document.SetBitsPerChannel(c.bits);
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(4, 4), ColourMode::RGB, 8, true);
        layer->SetState(c.state);
        CLayer* added = layer.get();
        document.AddLayer(std::move(layer), false);
        document.SetCurrentLayer(added);
        EXPECT_EQ(CMagicEraserMt::CanErase(&document), c.erases) << c.colourMode << " " << c.bits << " " << c.state;
    }
    EXPECT_FALSE(CMagicEraserMt::CanErase(nullptr));
}

TEST(MagicEraser, StoredSettingsAreCheckedOnLoadAndWriteBack)
{
    // Declared before the registry, so the folder is destroyed after it.
    ScratchFolder folder;
    OCRegistry registry(folder / "user.xml", false);
    const char* section = "Preferences\\Flood Eraser";
    // 300 and 250 lie above what the tool accepts and must come back as 255 and 100.
    registry.Set(section, "Tolerance", DWORD(300));
    registry.Set(section, "Opacity", DWORD(250));
    registry.Set(section, "Limit Type", DWORD(1));

    CMagicEraserMt tool(0);
    CMagicEraserMt::Settings().Read(&registry, section, tool);
    EXPECT_EQ(tool.GetTolerance(), 255);
    EXPECT_EQ(tool.GetOpacity(), 100);
    EXPECT_TRUE(tool.GetContiguous()) << "\"Limit Type\" is the contiguous flag";
    EXPECT_FALSE(tool.GetSampleMerged());
    EXPECT_TRUE(tool.GetAntialiased());

    // These values differ from the ones just read (7 against 255, both flags flipped), so a write
    // that did nothing would fail the checks below.
    tool.SetTolerance(7);
    tool.SetSampleMerged(true);
    tool.SetAntialiased(false);
    ASSERT_TRUE(CMagicEraserMt::Settings().Write(&registry, section, tool));
    // A new tool, so that what it holds after reading cannot be left over from the setters.
    CMagicEraserMt reread(0);
    CMagicEraserMt::Settings().Read(&registry, section, reread);
    EXPECT_EQ(reread.GetTolerance(), 7);
    EXPECT_TRUE(reread.GetSampleMerged());
    EXPECT_FALSE(reread.GetAntialiased());
}

#include "src/tools/fill/MagicEraserMt.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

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

// Layer to Background: refused over an existing background, otherwise an opaque bottom layer
// in the background colour with the layer drawn over it, undone in one step.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/stack/ConvertLayerCmds.h"
#include "src/settings/Preferences.h"

namespace {

using ConvertLayerTest = LayerDocTest;

struct ScopedBackColour {
    explicit ScopedBackColour(COLORREF colour) : old(GetPreferences().GetBackColour(EditTarget::LayerPixels))
    {
        GetPreferences().SetBackColour(colour, EditTarget::LayerPixels);
    }
    ~ScopedBackColour() { GetPreferences().SetBackColour(old, EditTarget::LayerPixels); }
    COLORREF old;
};

} // namespace

TEST_F(ConvertLayerTest, AnOpaqueBottomLayerIsAlreadyTheBackground)
{
    Add(MakeOpaqueLayer("Background"));
    CLayer* top = Add(MakeLayer("Top"));
    Select({top});
    EXPECT_EQ(Run(new CConvertLayerToBackgroundCmd), CmdResult::NothingNeeded);
    EXPECT_EQ(Names(doc), "Background Top");
}

TEST_F(ConvertLayerTest, TheLayerBecomesAnOpaqueBackgroundShowingTheBackgroundColourWhereItWasClear)
{
    doc.SetSize(CSize(12, 10));
    ScopedBackColour green(0x00FF00);
    Add(MakeLayer("Bottom"));
    CLayer* patch = Add(MakeLayer("Patch", CRect(2, 2, 6, 6), 0x0000FF));
    Select({patch});
    EXPECT_EQ(Run(new CConvertLayerToBackgroundCmd), CmdResult::Done);
    EXPECT_EQ(Names(doc), "Background Bottom");
    CLayer* background = doc.GetBottomLayer();
    EXPECT_TRUE(doc.IsBackgroundLayer(background));
    EXPECT_EQ(background->GetBounds(), CRect(0, 0, 12, 10));
    EXPECT_EQ(background->GetPixelAt(CPoint(3, 3)), 0xFF0000FFu);
    EXPECT_EQ(background->GetPixelAt(CPoint(9, 8)), 0xFF00FF00u);
    EXPECT_EQ(doc.GetCurrentLayer(), background);

    Undo();
    EXPECT_EQ(Names(doc), "Bottom Patch");
    EXPECT_EQ(doc.GetTopLayer()->GetId(), patch->GetId());
}

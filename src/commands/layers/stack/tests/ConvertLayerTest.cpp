// Layer to Background: refused over an existing background, otherwise an opaque bottom layer
// in the background colour with the layer drawn over it; Convert to Filter Layer: a filter
// layer in the layer's place. Each undone in one step.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/stack/ConvertLayerCmds.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"
#include "src/settings/Preferences.h"

namespace {

using ConvertLayerTest = LayerDocTest;

// Sets the background colour of the layer pixels for one scope. The preferences are shared beyond
// the test, so the destructor puts the old colour back, also when a failed assertion leaves the
// test early.
struct ScopedBackColour {
    // The old colour is read in the initialiser list, before the body overwrites it.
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
    // The opaque bottom layer already counts as the background, so converting the layer above it
    // changes neither the order nor the names.
    EXPECT_EQ(Run(new CConvertLayerToBackgroundCmd), CmdResult::NothingNeeded);
    EXPECT_EQ(Names(doc), "Background Top");
}

TEST_F(ConvertLayerTest, TheLayerBecomesAnOpaqueBackgroundShowingTheBackgroundColourWhereItWasClear)
{
    doc.SetSize(CSize(12, 10));
    ScopedBackColour green(0x00FF00);
    Add(MakeLayer("Bottom"));
    CLayer* patch = Add(MakeLayer("Patch", CRect(2, 2, 6, 6), 0x0000FF));
    // The id is noted before the conversion, so that after the undo the layer can be recognised
    // without relying on the old pointer.
    const auto patchId = patch->GetId();
    Select({patch});
    EXPECT_EQ(Run(new CConvertLayerToBackgroundCmd), CmdResult::Done);
    // Patch was on top; it moves to the bottom and is renamed, which leaves Bottom above it.
    EXPECT_EQ(Names(doc), "Background Bottom");
    CLayer* background = doc.GetBottomLayer();
    EXPECT_TRUE(doc.IsBackgroundLayer(background));
    // The background covers the whole 12 by 10 canvas, although Patch reached only from 2 to 6.
    EXPECT_EQ(background->GetBounds(), CRect(0, 0, 12, 10));
    // The point (3, 3) lies inside Patch and keeps its colour; (9, 8) lies outside and shows the
    // green. Both have full alpha, 0xFF in the top byte.
    EXPECT_EQ(background->GetPixelAt(CPoint(3, 3)), 0xFF0000FFu);
    EXPECT_EQ(background->GetPixelAt(CPoint(9, 8)), 0xFF00FF00u);
    EXPECT_EQ(doc.GetCurrentLayer(), background);

    Undo();
    EXPECT_EQ(Names(doc), "Bottom Patch");
    EXPECT_EQ(doc.GetTopLayer()->GetId(), patchId) << "the converted layer itself is back";
}

TEST_F(ConvertLayerTest, ALayerBecomesAFilterLayerInItsPlaceNamedAsBeforeOrNextForTheBackground)
{
    CLayer* bottom = Add(MakeOpaqueLayer("Bottom"));
    CLayer* patch = Add(MakeLayer("Patch", CRect(2, 2, 6, 6), 0x0000FF));
    Add(MakeLayer("Top"));
    // Only the layer that served as background loses its name, becoming Layer 1, while Patch keeps
    // its own. Each pointer is converted once, so no case uses a layer that an earlier case has
    // replaced.
    const struct {
        CLayer* converted;
        CRect bounds;
        const char* names;
    } cases[] = {{bottom, CRect(0, 0, 8, 8), "Layer 1 Patch Top"}, {patch, CRect(2, 2, 6, 6), "Bottom Patch Top"}};
    for (const auto& c : cases) {
        Select({c.converted});
        EXPECT_EQ(Run(new CConvertToFilterLayerCmd(std::make_unique<CInvertParams>(), false)), CmdResult::Done);
        const auto* layer = dynamic_cast<const CFilterLayer*>(doc.GetActiveLayer());
        // The cast gives null for another kind of layer, so the test must stop here before the
        // pointer is used.
        ASSERT_TRUE(layer);
        EXPECT_EQ(Names(doc), c.names);
        EXPECT_EQ(layer->GetBounds(), c.bounds);
        ASSERT_EQ(layer->GetFilterGroupCount(), 1);
        EXPECT_EQ(layer->GetFilterGroup(0)->GetName(), "Filter Group");
        EXPECT_NE(dynamic_cast<const CInvertParams*>(layer->GetFilterParams(0, 0)), nullptr);
        // The next case expects the original three layers, so each pass has to take its conversion
        // back.
        Undo();
        EXPECT_EQ(Names(doc), "Bottom Patch Top");
        EXPECT_FALSE(doc.GetActiveLayer()->IsFilterLayer());
    }
}

// The styles gallery: thumbnails show a style's effects on its sample shape at the style's
// scale, and styles keep everything through both group-file forms and old records.
#include "src/galleries/testing/GalleryTestSupport.h"

#include "platform/afx/Archive.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/SurfaceEffects.h"
#include "src/effects/tests/EffectSetSamples.h"
#include "src/galleries/styles/StyleItem.h"
#include "src/galleries/styles/StyleManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace {

// The cast keeps the low eight bits of the colour, so the grey 0xFFC0C0C0 reads as 0xC0.
BYTE Red(const LockedBitmap& icon, int x, int y)
{
    return BYTE(icon.GetPixelColour(CPoint(x, y)));
}

// With a radius of zero the shadow has a hard edge, so the pixel checks that use it depend on how
// far it is moved and not on a blur.
CLayerEffects ShadowUp(double distance)
{
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    shadow.SetColour(0);
    shadow.SetOpacity(255);
    shadow.SetRadius(0);
    shadow.SetDistance(distance);
    shadow.SetAngle(std::numbers::pi / 2);
    CLayerEffects effects;
    effects.SetEffect(shadow);
    return effects;
}

// Colour and width are set even when the stroke is off, so the two variants differ in the enabled
// flag alone, which is what SetFromLayerEffects goes by when it picks the shape.
CLayerEffects StrokeOn(bool enabled)
{
    CStrokeEffect stroke;
    stroke.SetEnabled(enabled);
    stroke.SetColour(0x0000FF);
    stroke.SetWidth(3);
    CLayerEffects effects;
    effects.SetEffect(stroke);
    return effects;
}

TEST(StyleItem, CanvasGrowsWithTheScaleUpToFourAndUnusableScalesReadAsFive)
{
    // The side is 48 times the scale, capped at 4: 2.5 gives 120, while 5.0 is cut to 4 and gives
    // 192. Zero and negative scales are taken as 5 and so end at 192 too.
    for (auto [scale, side] : {std::pair{5.0, 192}, {2.5, 120}, {1.0, 48}, {0.0, 192}, {-3.0, 192}})
        EXPECT_EQ(CStyleItem::CanvasSide(scale), side) << scale;
}

TEST(StyleItem, ThumbnailsShowTheEffectsOnTheShapeAtTheStylesScale)
{
    CStyleItem plain;
    plain.RenderThumbnails();
    ASSERT_TRUE(plain.GetLargeIcon() && plain.GetSmallIcon());
    EXPECT_EQ(plain.GetLargeIcon()->GetSize(), CSize(48, 48));
    EXPECT_EQ(plain.GetSmallIcon()->GetSize(), CSize(32, 32));
    EXPECT_EQ(plain.GetLargeIcon()->GetPixelColour({24, 24}), 0xFFC0C0C0u) << "the grey rectangle";
    EXPECT_EQ(plain.GetLargeIcon()->GetPixelColour({2, 2}), 0xFFFFFFFFu) << "on white, inset 16% and 20%";

    // A shadow 45 px up at scale 5 is drawn 36 px up on the 192-px canvas, whose rectangle
    // starts 38 px down: the top icon row keeps some white, a row further down is black.
    CStyleItem shadowed;
    shadowed.SetFromLayerEffects(ShadowUp(45));
    shadowed.RenderThumbnails();
    // One icon row covers four canvas rows. The shadow's top edge lies at 38 - 36 = 2, so row 0 is
    // about half white, while row 5 covers canvas rows 20 to 23, well inside the shadow.
    EXPECT_GT(Red(*shadowed.GetLargeIcon(), 24, 0), 60);
    EXPECT_LT(Red(*shadowed.GetLargeIcon(), 24, 5), 10);
    EXPECT_EQ(shadowed.GetEffects(), ShadowUp(45)) << "the style keeps its own sizes";
}

TEST(StyleItem, AStrokeStyleShowsTheLetter)
{
    CStyleItem framed, letter;
    framed.SetFromLayerEffects(StrokeOn(false));
    letter.SetFromLayerEffects(StrokeOn(true));
    EXPECT_EQ(framed.GetShape(), CStyleItem::kRectangle);
    ASSERT_EQ(letter.GetShape(), CStyleItem::kText);
    framed.RenderThumbnails();
    letter.RenderThumbnails();
    // Inside the rectangle's top-left corner the letter leaves white; its centre column is drawn.
    EXPECT_EQ(Red(*framed.GetLargeIcon(), 10, 12), 0xC0);
    EXPECT_EQ(Red(*letter.GetLargeIcon(), 10, 12), 0xFF);
    // One inked pixel anywhere from row 8 to row 39 is enough, so the test does not depend on the
    // exact outline of the letter.
    bool drawn = false;
    for (int y = 8; y < 40; ++y) drawn |= Red(*letter.GetLargeIcon(), 24, y) < 0xF0;
    EXPECT_TRUE(drawn);
}

TEST(StyleItem, SchemaTenRecordsReadWithTheRectangleAndFreshIcons)
{
    CStyleItem source;
    source.SetName("Old");
    source.SetFromLayerEffects(StrokeOn(true));
    CMemFile old;
    {
        // The inner scope destroys the storing archive before Detach takes the bytes, so that
        // whatever the archive still buffers has reached the memory file.
        CArchive ar(&old, CArchive::store);
        ar << LONG(10);
        source.CGalleryItem::Serialize(ar);
        CLayerEffects effects(source.GetEffects());
        effects.Serialize(ar);
        // The old byte is not the present shape number: 1 must come back as kRectangle although
        // kText is 1 today.
        ar << BYTE(1) << 2.5;
        ar.WriteObject(nullptr);
    }
    CMemFile in(old.Detach());
    CArchive ar(&in, CArchive::load);
    CStyleItem read;
    read.Serialize(ar);
    EXPECT_EQ(read.GetName(), "Old");
    EXPECT_EQ(read.GetShape(), CStyleItem::kRectangle);
    EXPECT_EQ(read.GetScale(), 2.5);
    EXPECT_EQ(read.GetEffects(), source.GetEffects());
    // The record holds a null object for the large icon and nothing for the small one, so both can
    // only come from a render during loading.
    ASSERT_TRUE(read.GetLargeIcon() && read.GetSmallIcon());
    EXPECT_EQ(read.GetSmallIcon()->GetSize(), CSize(32, 32));
}

// Pixels are compared on a coarse grid, every fifth column of every seventh row. The size is
// asserted first, which keeps the coordinates inside both icons. A failed ASSERT leaves this
// helper only, and the calling test carries on.
void ExpectSameStyle(const CStyleItem& read, const CStyleItem& written)
{
    EXPECT_EQ(read.GetName(), written.GetName());
    EXPECT_EQ(read.GetEffects(), written.GetEffects());
    EXPECT_EQ(read.GetShape(), written.GetShape());
    EXPECT_EQ(read.GetScale(), written.GetScale());
    for (auto [got, wanted] : {std::pair{read.GetSmallIcon(), written.GetSmallIcon()},
                               std::pair{read.GetLargeIcon(), written.GetLargeIcon()}}) {
        ASSERT_TRUE(got && wanted);
        ASSERT_EQ(got->GetSize(), wanted->GetSize());
        for (int y = 0; y < got->Height(); y += 7)
            for (int x = 0; x < got->Width(); x += 5)
                EXPECT_EQ(got->GetPixelColour({x, y}), wanted->GetPixelColour({x, y}));
    }
}

CStyleItem SampleStyle()
{
    CStyleItem style;
    style.SetName("Sample");
    style.SetFromLayerEffects(EveryKindChanged());
    // The scale differs from the default 5, so a reader that loses the field is noticed. It has to
    // be set before RenderThumbnails, which draws at the current scale.
    style.SetScale(2.5);
    style.RenderThumbnails();
    return style;
}

TEST(StyleItem, BothGroupFileFormsKeepEverything)
{
    const CStyleItem written = SampleStyle();
    CStyleItem archived;
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // Serialize is not const because loading goes through it as well, so the const sample
            // is stored through a temporary copy. The comparison below therefore also covers the
            // copy constructor.
            CStyleItem(written).Serialize(ar);
        }
        CMemFile in(file.Detach());
        CArchive ar(&in, CArchive::load);
        archived.Serialize(ar);
    }
    ExpectSameStyle(archived, written);

    GalleryFolders folders;
    CStyleManager& manager = GetStyleManager();
    manager.AddObserver(nullptr);
    folders.prompts.names = {"Mine"};
    manager.NewGroup(nullptr);
    manager.BeginUseGroup(0);
    // The gallery is given a clone, which leaves the sample untouched as the expected value for
    // the comparison after the group is used again.
    manager.AddItem(0, written.Clone().get());
    manager.EndUseGroup(0);
    manager.RemoveObserver(nullptr);

    manager.AddObserver(nullptr);
    manager.BeginUseGroup(0);
    const auto* read = dynamic_cast<const CStyleItem*>(manager.GetGroup(0)->GetItem(0));
    ASSERT_NE(read, nullptr);
    ExpectSameStyle(*read, written);
    manager.EndUseGroup(0);
    manager.RemoveObserver(nullptr);
}

TEST(StyleItem, PropertySetsWithoutAUsableScaleReadFiveAndNonFiniteOnesAreRefused)
{
    CStyleItem style = SampleStyle();
    IClassProperty tree;
    style.GetProperties(tree);
    tree.SetValue("Scale", CVariant(0.0));
    CStyleItem read;
    ASSERT_TRUE(read.SetProperties(tree));
    EXPECT_EQ(read.GetScale(), CStyleItem::kDefaultScale);
    // NaN is treated differently from zero: zero is replaced by the default, while NaN makes
    // SetProperties fail, and the item keeps the 5.0 it got from the accepted read.
    tree.SetValue("Scale", CVariant(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(read.SetProperties(tree));
    EXPECT_EQ(read.GetScale(), CStyleItem::kDefaultScale);
}

TEST(StyleManager, NewStylesTakeTheActiveLayersEffectsThroughTheDialog)
{
    GalleryFolders folders;
    CStyleManager& manager = GetStyleManager();
    StyleGalleryHooks& hooks = GetStyleGalleryHooks();
    const CLayerEffects active = StrokeOn(true);
    const CLayerEffects* source = nullptr;
    bool confirm = false;
    // The lambdas capture the locals by reference, so changing source and confirm further down
    // changes the answers without installing the hooks again.
    hooks.activeLayerEffects = [&] { return source; };
    hooks.styleDialog = [&](CStyleItem& item) {
        // The scale is changed even when the answer is Cancel. Finding 2.0 in the finished item
        // shows that the dialog's edits are what gets stored.
        item.SetScale(2.0);
        return confirm;
    };
    manager.AddObserver(nullptr);
    folders.prompts.names = {"Mine"};
    manager.NewGroup(nullptr);
    manager.BeginUseGroup(0);

    UINT flags = 0;
    std::string text;
    manager.GetAddItemText(flags, text);
    EXPECT_TRUE(flags & CGalleryManager::kMenuGrayed) << "no active layer";
    manager.CreateItem(0, nullptr);
    source = &active;
    manager.CreateItem(0, nullptr);
    EXPECT_EQ(manager.GetGroup(0)->GetItemCount(), 0) << "no layer, then Cancel: nothing added";
    confirm = true;
    manager.CreateItem(0, nullptr);
    ASSERT_EQ(manager.GetGroup(0)->GetItemCount(), 1);
    const auto* made = dynamic_cast<const CStyleItem*>(manager.GetGroup(0)->GetItem(0));
    ASSERT_NE(made, nullptr);
    // The cancelled attempt had already asked the group for a name, so "Item 1" also shows that
    // asking does not use up a number.
    EXPECT_EQ(made->GetName(), "Item 1");
    EXPECT_EQ(made->GetEffects(), active);
    EXPECT_EQ(made->GetShape(), CStyleItem::kText);
    EXPECT_EQ(made->GetScale(), 2.0);

    // This dialog renames its item and then cancels; the new name would show in the gallery if the
    // dialog were given the stored item instead of a copy.
    hooks.styleDialog = [](CStyleItem& item) {
        item.SetName("Renamed");
        return false;
    };
    manager.EditItem(0, 0, nullptr);
    EXPECT_EQ(made->GetName(), "Item 1") << "Cancel leaves the style";
    hooks.styleDialog = [](CStyleItem& item) {
        item.SetName("Renamed");
        item.SetShape(CStyleItem::kRectangle);
        return true;
    };
    manager.EditItem(0, 0, nullptr);
    EXPECT_EQ(made->GetName(), "Renamed");
    EXPECT_EQ(made->GetShape(), CStyleItem::kRectangle);
    manager.EndUseGroup(0);
    manager.RemoveObserver(nullptr);
    // The hooks object is static and outlives the test, while activeLayerEffects refers to a local
    // variable, so the hooks are emptied before that variable goes.
    hooks = {};
}

} // namespace

// The colour wells of Page Curl and Vignette, the direction control of Texture and the pattern
// swatches of Texture and Displace: each shows its field, a change goes into the parameters
// and asks for a preview, new parameters show.
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/dialogs/controls/DirectionCtrl.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/dialogs/galleries/SwatchNotify.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/filterdialogs/panels/FilterPanels.h"
#include "src/filterdialogs/panels/tests/PanelHost.h"

#include <gtest/gtest.h>

TEST(PanelColourWells, PageCurlAndVignetteKeepTheirColourInTheWell)
{
    RegisterFilterPanels();
    for (const CRuntimeClass* panelClass : {RUNTIME_CLASS(CPageCurlDlg), RUNTIME_CLASS(CVignetteFilterDlg)}) {
        PanelHost host;
        auto& panel = host.Host<CTablePanel>(panelClass);
        CColourRect* well = panel.GetColourWell();
        ASSERT_NE(well, nullptr);
        EXPECT_EQ(panel.GetDlgItem(CTablePanel::kColourWell), well);
        // Asks the panel for its parameters on every call and keeps no reference, so it stays
        // right if the panel exchanges the object. Both returns must have the same type, or the
        // lambda would not compile.
        const auto colour = [&] {
            if (auto* curl = dynamic_cast<const CPageCurlParams*>(panel.GetParams())) return curl->m_colour;
            return dynamic_cast<const CVignetteParams&>(*panel.GetParams()).m_colour;
        };
        EXPECT_EQ(well->GetColour(), colour());
        well->SetColour(0x123456, true);
        EXPECT_EQ(colour(), 0x123456u);
        EXPECT_TRUE(panel.IsPreviewPending());

        // A copy of the current parameters with nothing but the colour changed, so the new colour
        // in the well can have come only from that field.
        std::unique_ptr<CFilterParams> other = panel.GetParams()->Clone();
        if (auto* curl = dynamic_cast<CPageCurlParams*>(other.get())) curl->m_colour = 0xABCDEF;
        else dynamic_cast<CVignetteParams&>(*other).m_colour = 0xABCDEF;
        panel.SetParams(*other);
        EXPECT_EQ(well->GetColour(), 0xABCDEFu);
    }
}

TEST(PanelDirection, TextureTakesTheClickedDirectionAndPreviewsAtOnce)
{
    RegisterFilterPanels();
    PanelHost host;
    auto& panel = host.Host<CTablePanel>(RUNTIME_CLASS(CTextureFilterDlg));
    OUIDirectionCtrl* control = panel.GetDirectionControl();
    ASSERT_NE(control, nullptr);
    const auto& params = dynamic_cast<const CTextureFilterParams&>(*panel.GetParams());
    EXPECT_EQ(control->m_direction, params.m_direction);
    // Writing the member tells the panel nothing, so the command that reports a change is sent by
    // hand. The member is set first because the panel takes the direction from the control when
    // the command arrives.
    control->m_direction = 5;
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CTablePanel::kDirectionControl, 0), 0);
    EXPECT_EQ(params.m_direction, 5);
    EXPECT_EQ(host.previews, 1);

    // The other way round: the control must follow parameters given to the panel, and 2 differs
    // from the 5 set before, so a control that was not refreshed would fail.
    CTextureFilterParams other;
    other.m_direction = 2;
    panel.SetParams(other);
    EXPECT_EQ(control->m_direction, 2);
}

TEST(PanelPatternSwatch, TextureAndDisplaceStoreThePickedPatternAndShowTheParametersMap)
{
    RegisterFilterPanels();
    CTextureFilterParams texture;
    CDisplaceFilterParams displace;
    // The case holds a reference to its parameters, so texture and displace are declared outside
    // the loop and outlive it. They stay unchanged, which the last step of the loop relies on.
    struct Case {
        const CRuntimeClass* panelClass;
        const CFilterParams& params;
        const char* field;
    };
    for (const Case& c : {Case{RUNTIME_CLASS(CTextureFilterDlg), texture, "TextureMap"},
                          Case{RUNTIME_CLASS(CDisplaceFilterDlg), displace, "DisplacementMap"}}) {
        PanelHost host;
        auto& panel = host.Host<CTablePanel>(c.panelClass, &c.params);
        CPatternRect* swatch = panel.GetPatternSwatch();
        ASSERT_NE(swatch, nullptr) << c.field;
        EXPECT_EQ(panel.GetDlgItem(CTablePanel::kPatternSwatch), swatch);
        EXPECT_FALSE(swatch->GetBitmap()) << "no pattern yet";

        // What the swatch does when the chooser reports a pick.
        Kernel::CPtr<LockedBitmap> picked = new LockedLTB;
        picked->CreateBitmap(4, 4, 32, 1, 0, true, 0xFF2040C0);
        swatch->SetBitmap(picked);
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(CTablePanel::kPatternSwatch, kSwatchChanged), LPARAM(swatch));
        // The pointers are compared, so the field must share the very bitmap that the swatch holds
        // and not a copy of it.
        EXPECT_EQ(panel.GetParams()->GetMapField(c.field).get(), picked.get()) << c.field;
        EXPECT_TRUE(panel.IsPreviewPending()) << c.field;
        // Unlike the direction control, which asks at once, a picked pattern leaves its request
        // pending.
        EXPECT_EQ(host.previews, 0) << "the preview waits";

        // Parameters read from a stored form hold a bitmap of their own; the swatch shows it.
        std::unique_ptr<CFilterParams> other = c.params.Clone();
        // This bitmap is of another class than the picked one, so the swatch is checked by
        // content: the size of 3 by 2 and the pixel at (2, 1), the last one of the last row.
        Kernel::CPtr<Kernel::CBaseBitmap> stored = new Kernel::CMemoryBaseBitmap;
        stored->Create(3, 2, 32, 1, 0);
        stored->Clear(0xFF102030);
        other->SetMapField(c.field, stored);
        panel.SetParams(*other);
        ASSERT_TRUE(swatch->GetBitmap()) << c.field;
        EXPECT_EQ(swatch->GetBitmap()->GetSize(), CSize(3, 2));
        EXPECT_EQ(swatch->GetBitmap()->GetPixelColour(CPoint(2, 1)), 0xFF102030u);
        // The map was set on a clone, so these parameters still have none. The swatch must go back
        // to empty and not keep the bitmap it showed last.
        panel.SetParams(c.params);
        EXPECT_FALSE(swatch->GetBitmap()) << c.field;
    }
}

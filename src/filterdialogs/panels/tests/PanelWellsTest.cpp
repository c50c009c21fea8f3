// The colour wells of Page Curl and Vignette and the direction control of Texture: each shows
// its field, a change goes into the parameters and asks for a preview, new parameters show.
#include "platform/raster/filters/EffectParams.h"
#include "src/dialogs/controls/DirectionCtrl.h"
#include "src/dialogs/galleries/ColourRect.h"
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
        const auto colour = [&] {
            if (auto* curl = dynamic_cast<const CPageCurlParams*>(panel.GetParams())) return curl->m_colour;
            return dynamic_cast<const CVignetteParams&>(*panel.GetParams()).m_colour;
        };
        EXPECT_EQ(well->GetColour(), colour());
        well->SetColour(0x123456, true);
        EXPECT_EQ(colour(), 0x123456u);
        EXPECT_TRUE(panel.IsPreviewPending());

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
    control->m_direction = 5;
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CTablePanel::kDirectionControl, 0), 0);
    EXPECT_EQ(params.m_direction, 5);
    EXPECT_EQ(host.previews, 1);

    CTextureFilterParams other;
    other.m_direction = 2;
    panel.SetParams(other);
    EXPECT_EQ(control->m_direction, 2);
}

// The Layer Properties dialog: the channels and range texts it shows, and the preview that
// shows its values on the active layer and always gives the layer its own values back.
#include "src/dialogs/layeroptions/LayerOptionsDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <gtest/gtest.h>

TEST(LayerOptions, ChannelsRampColoursAndRangeTexts)
{
    EXPECT_EQ(LayerOptions::Channels(0), (std::vector<std::string>{"Grey", "Red", "Green", "Blue"}));
    EXPECT_EQ(LayerOptions::Channels(2), std::vector<std::string>{"Grey"}) << "not RGB";
    EXPECT_EQ(LayerOptions::ChannelColour(1), COLORREF(0x0000FF));
    EXPECT_EQ(LayerOptions::ChannelColour(0), COLORREF(0xFFFFFF));
    EXPECT_EQ(LayerOptions::RangeText({30, 30, 255, 255}), "30\\30  255\\255");
    EXPECT_EQ(LayerOptions::RangeIndex(3, true), 7);
}

namespace {
struct LayerOptionsDialog : ::testing::Test {
    CTavrinDoc doc;
    CLayer* layer = nullptr;

    void SetUp() override
    {
        CLayerOptionsDlg::InstallTemplate();
        auto made = std::make_unique<CLayer>();
        made->SetName("Layer");
        made->CreateBitmap(CSize(4, 4), ColourMode::RGB, 8, true);
        layer = made.get();
        doc.AddLayer(std::move(made), true);
        doc.SetCurrentLayer(layer);
        doc.SetModifiedFlag(false);
    }
    // Runs the dialog for the layer's properties: types the opacity, previews, then closes.
    int Run(CLayerOptionsDlg& dialog, UINT closeWith)
    {
        dialog.m_name = "Layer";
        CDialog::SetRunHook([&](CDialog& shown) {
            CWnd* opacity = shown.GetDlgItem(CLayerOptionsDlg::IDC_OPACITY);
            opacity->SetWindowText("40");
            shown.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CLayerOptionsDlg::IDC_OPACITY), EN_VALUECHANGED), LPARAM(opacity));
            dialog.OnPreviewTimer();
            EXPECT_EQ(layer->GetOpacity(), 40) << "previewed";
            auto& preview = dynamic_cast<CButton&>(*shown.GetDlgItem(CLayerOptionsDlg::IDC_PREVIEW));
            preview.SetCheck(BST_UNCHECKED);
            shown.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CLayerOptionsDlg::IDC_PREVIEW), BN_CLICKED), LPARAM(&preview));
            EXPECT_EQ(layer->GetOpacity(), 100) << "the preview taken off";
            preview.SetCheck(BST_CHECKED);
            dialog.OnPreviewTimer();
            EXPECT_EQ(layer->GetOpacity(), 40);
            EXPECT_EQ(shown.GetDlgItem(CLayerOptionsDlg::IDC_THIS_TEXT)->GetWindowText(), "0\\0  255\\255");
            shown.SendMessage(WM_COMMAND, closeWith, 0);
        });
        const int result = int(dialog.DoModal());
        CDialog::SetRunHook({});
        return result;
    }
};
} // namespace

TEST_F(LayerOptionsDialog, OkAndCancelGiveTheLayerItsOwnValuesBackAndOkHandsOnTheDialogs)
{
    for (const UINT close : {UINT(IDOK), UINT(IDCANCEL)}) {
        CLayerOptionsDlg dialog(&doc, 0, true);
        EXPECT_EQ(Run(dialog, close), int(close));
        EXPECT_EQ(layer->GetOpacity(), 100) << close;
        EXPECT_FALSE(doc.IsModified()) << "the command makes the change";
        if (close == IDOK) EXPECT_EQ(dialog.m_opacity, 40);
    }
}

TEST_F(LayerOptionsDialog, WithoutPreviewTheLayerIsNeverTouched)
{
    CLayerOptionsDlg dialog(&doc, 1, false);
    CDialog::SetRunHook([&](CDialog& shown) {
        EXPECT_FALSE(shown.GetDlgItem(CLayerOptionsDlg::IDC_PREVIEW)->GetWidget()->isVisibleTo(&shown));
        shown.GetDlgItem(CLayerOptionsDlg::IDC_OPACITY)->SetWindowText("10");
        dialog.OnPreviewTimer();
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CDialog::SetRunHook({});
    EXPECT_EQ(dialog.m_opacity, 10);
    EXPECT_EQ(layer->GetOpacity(), 100);
}

// The Layer Effects dialog's Help button opens the application's help at the dialog's topic.
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/tests/HelpRecordingApp.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/dialogs/layereffects/LayerEffectsDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <gtest/gtest.h>

namespace {
// The test runs the dialog with a scripted click on Help and checks the one request the recording
// application receives. The global environment, which the test framework owns, sets up Qt before
// any test runs.
const auto* const kEffectsDialogQt = ::testing::AddGlobalTestEnvironment(new QtTestApp);
} // namespace

TEST(LayerEffectsDlg, HelpOpensTheApplicationsHelpAtTheDialogsTopic)
{
    HelpRecordingApp app("LayerEffectsDlgTest");
    CTavrinDoc doc;
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(CSize(8, 8), ColourMode::RGB, 8, true);
    doc.AddLayer(std::move(layer), false);
    doc.SetCurrentLayer(doc.GetTopLayer());
    CLayerEffectsDlg::InstallTemplate();
    // The hook acts on the running dialog and then sends IDCANCEL, so DoModal returns without a
    // user.
    CDialog::SetRunHook([](CDialog& d) {
        dynamic_cast<CButton&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_HELP)).click();
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    CLayerEffectsDlg dialog(doc, true);
    dialog.DoModal();
    // Cleared so that a later dialog does not run this script.
    CDialog::SetRunHook({});
    const std::vector<std::pair<DWORD_PTR, UINT>> expected{{52, 1u}};
    EXPECT_EQ(app.requests, expected);
}

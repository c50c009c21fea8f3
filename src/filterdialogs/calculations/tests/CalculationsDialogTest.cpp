// The Calculations dialog offers the open documents of the target's size and keeps Preserve
// Transparency for the RGB target channel only.
#include "src/filterdialogs/calculations/CalculationsDialog.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <gtest/gtest.h>

TEST(CalculationsDialog, ANonRgbTargetChannelDisablesPreserveTransparency)
{
    // Create finds the layout by its IDD, so the template must be there first.
    CCalculationsDialog::InstallTemplates();
    CTavrinDoc target, other;
    target.SetSize(CSize(4, 4));
    // One pixel wider than the target, so it must drop out of the source list.
    other.SetSize(CSize(5, 4));
    target.AddLayer(std::make_unique<CLayer>(), true);
    // This hook is global and its lambda refers to the locals above, so it is reset once Create
    // has returned; the dialog asks for the documents during its initialisation.
    GetSelectionCommandHooks().openDocuments = [&] { return std::vector<CTavrinDoc*>{&other, &target}; };
    CCalculationsDialog dialog;
    // Set before Create, because OnInitDialog reads the document.
    dialog.m_document = &target;
    ASSERT_TRUE(dialog.Create(CCalculationsDialog::IDD, nullptr));
    GetSelectionCommandHooks().openDocuments = nullptr;
    EXPECT_EQ(dynamic_cast<CComboBox*>(dialog.GetDlgItem(CCalculationsDialog::IDC_SOURCE))->GetCount(), 1);
    // A reference to the dialog's own parameters, so later changes show through it.
    auto& params = static_cast<CCalculationsFilterParams&>(*dialog.GetParams());
    EXPECT_EQ(params.m_sourceDocumentId, target.GetDocumentId());

    struct Case {
        int channel;
        bool enabled;
    };
    // The disabling channel comes first, so the second case proves that the box is enabled again.
    for (const Case& c : {Case{2, false}, Case{0, true}}) {
        dynamic_cast<CComboBox*>(dialog.GetDlgItem(CCalculationsDialog::IDC_TARGET_CHANNEL))->SetCurSel(c.channel);
        // The dialog decides from the id and code in wParam, so lParam can be 0.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CCalculationsDialog::IDC_TARGET_CHANNEL, CBN_SELCHANGE), 0);
        EXPECT_EQ(params.m_targetChannel, c.channel);
        EXPECT_EQ(dialog.GetDlgItem(CCalculationsDialog::IDC_PRESERVE)->GetWidget()->isEnabled(), c.enabled) << c.channel;
    }
}

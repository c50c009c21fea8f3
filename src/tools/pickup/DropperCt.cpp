/*
 * Keeps the toolbar's sample size list and the dropper tool in step: a choice in the list sets the
 * tool's size, and the update handler shows the tool's size in the list. The size lives in the
 * tool, which is looked up anew for each message.
 */
#include "src/tools/pickup/DropperCt.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/pickup/DropperMt.h"
#include "src/tools/pickup/PickupToolStrings.h"
#include "src/view/toolbase/ToolManager.h"

namespace {

// Null when the tool is absent or of another type; both handlers then do nothing.
CDropperMt* PickupTool() { return dynamic_cast<CDropperMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_DROPPER))); }

// The list's entries are the sample sizes 1, 3 and 5.
constexpr int kSizes[] = {1, 3, 5};

} // namespace

BEGIN_MESSAGE_MAP(CDropperCt, CBaseCt)
    ON_COMMAND(PickupToolStrings::SampleSizeCombo, &CDropperCt::OnSampleSize)
    ON_UPDATE_COMMAND_UI(PickupToolStrings::SampleSizeCombo, &CDropperCt::OnUpdateSampleSize)
END_MESSAGE_MAP()

CDropperCt::CDropperCt() { RegisterWithMainFrame("DropperCt", 30); }

void CDropperCt::OnSampleSize()
{
    CDropperMt* tool = PickupTool();
    const std::optional<int> index = BarComboIndex(PickupToolStrings::SampleSizeCombo);
    // Entries 1 and 2 give 3 and 5; any other index falls back to 1, so kSizes is never read out
    // of range.
    if (tool && index) tool->SetSampleSize(*index == 1 || *index == 2 ? kSizes[*index] : 1);
}

void CDropperCt::OnUpdateSampleSize(CCmdUI* pCmdUI)
{
    if (const CDropperMt* tool = PickupTool())
        ShowComboIndex(pCmdUI, tool->GetSampleSize() == 3 ? 1 : tool->GetSampleSize() == 5 ? 2 : 0);
}

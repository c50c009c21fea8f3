// The plug-in menu in the running program, offscreen: the test plug-ins' folder is the plug-in
// folder, and Invert runs on a picture opened from the command line as one undo step.
#include "src/app/shell/MainFrame.h"
#include "src/commands/plugins/PluginCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/filters/plugins/PluginList.h"
#include "src/filters/plugins/PluginRun.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/DocumentWindows.h"

#include "platform/common/OCRegistry.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "src/app/shell/tests/RunningProgram.h"

namespace {

struct PluginMenuEndToEnd : RunningProgram {
    void SetUp() override
    {
        {
            OCRegistry values(OCRegistry::FileFor(OCRegistryRoot::CurrentUser, "Software\\Ondix\\Lumivex\\16.0"), false);
            values.Set("Directories", "PluginRootDir", LUMVEX_TEST_PLUGINS);
        }
        Start(QSize(6, 4), qRgb(255, 0, 0));
        // Start-up looks beside the program; the test program lives elsewhere.
        SetPluginRunnerPath(LUMVEX_PLUGIN_RUNNER);
    }
};

} // namespace

TEST_F(PluginMenuEndToEnd, InvertIsListedUnderItsCategoryAndRunsAsOneUndoStep)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CLayer* layer = doc.GetActiveLayer();
    ASSERT_TRUE(layer);
    // The older plug-in's file comes first in the folder, so "Invert" is the second plug-in.
    const UINT invertId = kFirstPluginId + 1;
    ASSERT_EQ(GetPluginList()->GetPluginAt(1).GetName(), "Invert");

    CXTPCommandBars* bars = static_cast<CMainFrame*>(app.m_pMainWnd)->GetCommandBars();
    CXTPControl* placeholder = bars->FindControl(0, kPluginMenuId, false, true);
    ASSERT_NE(placeholder, nullptr);
    placeholder->OnCalcDynamicSize();
    CXTPControl* invert = bars->FindControl(0, invertId, false, true);
    ASSERT_NE(invert, nullptr);
    EXPECT_EQ(invert->GetCaption(), "Invert");
    EXPECT_EQ(invert->GetParent()->GetControlPopup()->GetCaption(), "Lumvex Tests");

    Command(invertId);
    EXPECT_EQ(layer->GetPixelAt(CPoint(2, 2)), 0xFFFFFF00u); // cyan
    LumivexCmdStack* stack = GetCommandStack(&doc);
    ASSERT_EQ(stack->UndoSize(), 1);
    EXPECT_EQ(stack->GetUndo(0)->GetDescription(0), "Filter");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer->GetPixelAt(CPoint(2, 2)), 0xFF0000FFu); // red again
}

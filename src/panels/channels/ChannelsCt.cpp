/*
 * Runs the Channels tab's commands and keeps its tree in step with the document. Edits to channels
 * are wrapped in command objects and handed to RunOnActiveDocument, while row height and colour
 * display are preferences, written directly and then pushed to the tree or to the open documents.
 * Document updates arrive in OnUpdate, which clears the tree, drops the update or forwards it to
 * the tree model. The update handlers only read the document and the preferences to enable or
 * check their items.
 */
#include "src/panels/channels/ChannelsCt.h"

#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/channels/AlphaChannelCmds.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/commands/selection/commands/StoredSelectionCmds.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/panels/channels/ChannelsCommandIds.h"
#include "src/panels/channels/ChannelsTabDlg.h"
#include "src/panels/channels/ChannelsTreeModel.h"
#include "src/dialogs/controls/LXTreeCtrl.h"
#include "src/settings/Preferences.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"

BEGIN_MESSAGE_MAP(CChannelsCt, CBaseCt)
    ON_COMMAND(ID_CHANNEL_NEW, &CChannelsCt::OnNewChannel)
    ON_UPDATE_COMMAND_UI(ID_CHANNEL_NEW, &CChannelsCt::OnUpdateNewChannel)
    ON_COMMAND(ID_CHANNEL_PROPERTIES, &CChannelsCt::OnChannelProperties)
    ON_UPDATE_COMMAND_UI(ID_CHANNEL_PROPERTIES, &CChannelsCt::OnUpdateStoredChannel)
    ON_COMMAND(ID_CHANNEL_DELETE, &CChannelsCt::OnDeleteChannel)
    ON_UPDATE_COMMAND_UI(ID_CHANNEL_DELETE, &CChannelsCt::OnUpdateStoredChannel)
    ON_COMMAND(ID_CHANNEL_TO_SELECTION, &CChannelsCt::OnLoadSelection)
    ON_UPDATE_COMMAND_UI(ID_CHANNEL_TO_SELECTION, &CChannelsCt::OnUpdateStoredChannel)
    ON_COMMAND(ID_CHANNEL_FROM_SELECTION, &CChannelsCt::OnSaveSelection)
    ON_UPDATE_COMMAND_UI(ID_CHANNEL_FROM_SELECTION, &CChannelsCt::OnUpdateSaveSelection)
    ON_COMMAND(ID_CHANNELS_SMALL_THUMBNAILS, &CChannelsCt::OnSmallThumbnails)
    ON_COMMAND(ID_CHANNELS_LARGE_THUMBNAILS, &CChannelsCt::OnLargeThumbnails)
    ON_UPDATE_COMMAND_UI(ID_CHANNELS_SMALL_THUMBNAILS, &CChannelsCt::OnUpdateSmallThumbnails)
    ON_UPDATE_COMMAND_UI(ID_CHANNELS_LARGE_THUMBNAILS, &CChannelsCt::OnUpdateLargeThumbnails)
    ON_COMMAND(ID_CHANNELS_SHOW_IN_COLOUR, &CChannelsCt::OnShowInColour)
    ON_UPDATE_COMMAND_UI(ID_CHANNELS_SHOW_IN_COLOUR, &CChannelsCt::OnUpdateShowInColour)
END_MESSAGE_MAP()

namespace {
constexpr int kChannelsSmallRows = 36;
constexpr int kChannelsLargeRows = 64;

// With no current tool the answer is false, so updates go through.
bool AToolTracks()
{
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    return tool && tool->IsTracking();
}
} // namespace

CChannelsCt::CChannelsCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("ChannelsCt", 52);
    // The cast gives null when the call returns no tab or one of another class, which is why
    // OnUpdate and SetRowHeight test m_tab before using it.
    m_tab = dynamic_cast<CChannelsTabDlg*>(RegisterWithStudioTab(frame, CChannelsTabDlg::kPaneId, "ChannelsCt", 53));
}

void RegisterChannelsTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets)
{
    // Both registries receive factories, so nothing is built here; the tab and the target come
    // into being when a factory is called.
    tabs.Add(CChannelsTabDlg::kPaneId, [] { return std::make_unique<CChannelsTabDlg>(); });
    targets.Add(CChannelsCt::kFramePosition,
                [](CXTPMDIFrameWnd& frame) { return std::make_unique<CChannelsCt>(frame); });
}

void CChannelsCt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseCt::OnUpdate(pSender, lHint, pHint);
    if (!m_tab) return;
    CTavrinDoc* document = GetActiveDocument();
    // This test comes before the one for drags and previews, so a document or layer that goes away
    // in the middle of a drag still empties the tree.
    if (!document || !document->GetActiveLayer()) {
        m_tab->GetTreeModel().Clear();
        return;
    }
    // A tool's drag and a modify-selection preview refresh the tree when they end.
    if (AToolTracks() || document->IsSelectionModifyPreview() || document->IsQuietUpdate()) return;
    m_tab->GetTreeModel().OnUpdate(GetActiveView(), document, lHint, pHint);
}

void CChannelsCt::OnDeleteChannel()
{
    RunOnActiveDocument(Kernel::CPtr<CCmd>(new CDeleteAlphaChannelCmd));
}

void CChannelsCt::OnLoadSelection()
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    // The channel is fixed by its id when the command is built. The arguments already read the
    // document, so the null test has to come first.
    RunOnActiveDocument(Kernel::CPtr<CCmd>(new CLoadSelectionCmd(document, document->GetCurrentChannelId(), 0)));
}

void CChannelsCt::OnSaveSelection()
{
    RunOnActiveDocument(Kernel::CPtr<CCmd>(new CSaveSelectionCmd));
}

void CChannelsCt::OnNewChannel() { RunOnActiveDocument(new CreateAlphaChannelCmd); }

void CChannelsCt::OnUpdateNewChannel(CCmdUI* pCmdUI) { pCmdUI->Enable(GetActiveDocument() != nullptr); }

void CChannelsCt::OnChannelProperties() { RunOnActiveDocument(new SetAlphaChannelPropertiesCmd); }

// Shared by Properties, Delete and the selection-from-channel command. All three need a stored
// channel as the edit target, so they are disabled while the composite or a colour channel is
// edited.
void CChannelsCt::OnUpdateStoredChannel(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = GetActiveDocument();
    pCmdUI->Enable(document && document->GetEditTarget() == EditTarget::AlphaChannel);
}

void CChannelsCt::OnUpdateSaveSelection(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = GetActiveDocument();
    // A region can exist and still be empty, so both are tested, the pointer first.
    pCmdUI->Enable(document && document->GetSelectionRegion() && !document->GetSelectionRegion()->IsEmpty());
}

// The preference is stored before the tab is tested, so the choice is kept even without a tab.
// EverythingChanged is one of the hints that make the model rebuild, so the rows are created
// afresh after the new default height is set.
void CChannelsCt::SetRowHeight(int height)
{
    GetPreferences().SetChannelsTabItemHeight(height);
    if (!m_tab) return;
    CChannelsTreeModel& tree = m_tab->GetTreeModel();
    tree.SetDefaultItemHeight(height);
    if (CTavrinDoc* document = GetActiveDocument()) tree.OnUpdate(GetActiveView(), document, Hint::EverythingChanged, nullptr);
}

void CChannelsCt::OnSmallThumbnails() { SetRowHeight(kChannelsSmallRows); }

void CChannelsCt::OnLargeThumbnails() { SetRowHeight(kChannelsLargeRows); }

void CChannelsCt::OnUpdateSmallThumbnails(CCmdUI* pCmdUI)
{
    // The comparison is exact: a stored height other than 36 or 64 leaves both thumbnail items
    // unchecked.
    pCmdUI->SetCheck(GetPreferences().GetChannelsTabItemHeight() == kChannelsSmallRows);
}

void CChannelsCt::OnUpdateLargeThumbnails(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GetPreferences().GetChannelsTabItemHeight() == kChannelsLargeRows);
}

void CChannelsCt::OnShowInColour()
{
    CPreferences& preferences = GetPreferences();
    // The preference is flipped before the loop, so whatever redraws on the hint already reads the
    // new value. It is one setting for the whole program, hence the hint to each open document and
    // not just the active one.
    preferences.SetShowChannelsInColour(!preferences.GetShowChannelsInColour());
    for (CTavrinDoc* document : OpenDocuments()) {
        document->BeginEdit();
        document->SetModifiedAndUpdateAll(Hint::ChannelDisplaySwitched);
        document->EndEdit();
    }
}

void CChannelsCt::OnUpdateShowInColour(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GetPreferences().GetShowChannelsInColour());
}

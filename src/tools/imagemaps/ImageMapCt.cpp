/*
 * Carries out the hotspot menu's commands on the active document. The handlers don't change
 * hotspots themselves: each takes a command maker from GetImageMapToolCommands, and RunOnActive
 * builds the command and runs it with undo. The update handler enables the stacking moves from the
 * selected hotspot's place in the list.
 */
#include "src/tools/imagemaps/ImageMapCt.h"

#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/MenuMgr.h"
#include "platform/ui/core/MenuResource.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/tools/imagemaps/ImageMapToolCommands.h"
#include "src/view/toolbase/ActiveView.h"

namespace IC = ImageMapCommandIds;

namespace {

// The order command's mode for the menu id: 0 forward one, 1 back one, 2 front, 3 back.
int OrderMode(UINT id)
{
    // The default stands for BackOne, the one id left in the range that leads here.
    switch (id) {
    case IC::BringToFront: return 2;
    case IC::SendToBack: return 3;
    case IC::ForwardOne: return 0;
    default: return 1;
    }
}

void RunOnActive(const std::function<ImageMapToolCommands::Command()>& make)
{
    // The command is built only once there is a document and a maker, since calling an empty
    // std::function throws.
    if (CTavrinDoc* document = GetActiveDocument(); document && make) RunImageMapCommand(document, make(), true);
}

} // namespace

// The range entries rely on the four stacking ids being consecutive, 11967 to 11970, with
// BringToFront first and BackOne last.
BEGIN_MESSAGE_MAP(CImageMapCt, CBaseCt)
    ON_COMMAND(IC::Properties, &CImageMapCt::OnProperties)
    ON_COMMAND(IC::Delete, &CImageMapCt::OnDelete)
    ON_COMMAND_RANGE(IC::BringToFront, IC::BackOne, &CImageMapCt::OnOrder)
    ON_UPDATE_COMMAND_UI_RANGE(IC::BringToFront, IC::BackOne, &CImageMapCt::OnUpdateOrder)
END_MESSAGE_MAP()

CImageMapCt::CImageMapCt() { RegisterWithMainFrame("ImageMapCt", 37); }

void CImageMapCt::OnProperties() { RunOnActive(GetImageMapToolCommands().properties); }

void CImageMapCt::OnDelete() { RunOnActive(GetImageMapToolCommands().deleteSelected); }

void CImageMapCt::OnOrder(UINT id)
{
    const auto& order = GetImageMapToolCommands().order;
    // The maker is tested here because the lambda is never empty itself, so the test in
    // RunOnActive would not notice a missing one.
    if (order) RunOnActive([&] { return order(OrderMode(id)); });
}

void CImageMapCt::OnUpdateOrder(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = GetActiveDocument();
    const CImageMapList* maps = document ? &GetImageMaps(*document) : nullptr;
    const CImageMap* selected = maps ? maps->GetSelectedImageMap() : nullptr;
    if (!selected) return pCmdUI->Enable(false);
    const int index = maps->GetImageMapIndex(selected);
    const bool towardsFront = pCmdUI->m_nID == IC::BringToFront || pCmdUI->m_nID == IC::ForwardOne;
    // Index 0 is at the back. Of three hotspots, index 2 cannot go forward and index 0 cannot go
    // back; a single hotspot can do neither.
    pCmdUI->Enable(towardsFront ? index < maps->GetImageMapCount() - 1 : index > 0);
}

void InstallImageMapMenu()
{
    using Item = MenuItemDef;
    InstallMenuResource(kImageMapMenuId, {Item::Command(IC::Properties, "Properties..."), Item::Command(IC::Delete, "Delete"),
                                          Item::Separator(), Item::Command(IC::BringToFront, "Bring to front"),
                                          Item::Command(IC::SendToBack, "Send to back"),
                                          Item::Command(IC::ForwardOne, "Forward one"),
                                          Item::Command(IC::BackOne, "Back one")});
    OUIMenuMgr::Instance().RegisterDefaultMenu(kImageMapMenuName, kImageMapMenuId);
}

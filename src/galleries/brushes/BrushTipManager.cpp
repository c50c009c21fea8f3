/*
 * Fills the brush gallery's menus and creates, edits and confirms deletion of its items. What it
 * knows of the current tool comes through one shared BrushToolLink, whose callbacks are tested
 * before each call because they may be unset. Creating puts the current tip into a newly named
 * item; editing works on a clone and writes back only once the dialog accepts.
 */
#include "src/galleries/brushes/BrushTipManager.h"

#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/galleries/brushes/BrushGalleryStrings.h"
#include "src/galleries/brushes/BrushItem.h"
#include "src/galleries/core/GalleryPrompts.h"

namespace {

VirUVBrushTip* BtmCurrentTip()
{
    const auto& current = GetBrushToolLink().currentBrushTip;
    return current ? current() : nullptr;
}

int BtmCurrentToolId()
{
    const auto& current = GetBrushToolLink().currentToolId;
    return current ? current() : 0;
}

} // namespace

BrushToolLink& GetBrushToolLink()
{
    static BrushToolLink link;
    return link;
}

CBrushTipManager& GetBrushTipManager()
{
    static CBrushTipManager manager;
    return manager;
}

bool CBrushTipManager::GetAddItemText(UINT& menuFlags, std::string& text)
{
    text = BrushGalleryStrings::Text(BrushGalleryStrings::IDS_NEW_BRUSH);
    // The flag is or-ed in, so bits the caller has set stay, and the text is given in either case.
    if (!BtmCurrentTip()) menuFlags |= kMenuGrayed;
    return true;
}

bool CBrushTipManager::GetEditItemText(UINT&, std::string& text)
{
    text = BrushGalleryStrings::Text(BrushGalleryStrings::IDS_BRUSH_OPTIONS);
    return true;
}

bool CBrushTipManager::GetDeleteItemText(UINT&, std::string& text)
{
    text = BrushGalleryStrings::Text(BrushGalleryStrings::IDS_DELETE_BRUSH);
    return true;
}

void CBrushTipManager::AddContextMenuItems(std::vector<MenuEntry>& menu, bool itemEnabled, bool groupWritable)
{
    using namespace BrushGalleryStrings;
    const auto& selection = GetBrushToolLink().activeSelection;
    const int tool = BtmCurrentToolId();
    // An unset link also yields tool 0, so both category commands are then off. In a writable
    // group tool 201 turns them on and 204 does not.
    const bool categoryCommands = groupWritable && tool != 0 && tool != kPictureBrushTool;
    menu.push_back({ID_RENAME_ITEM, Text(IDS_RENAME), itemEnabled});
    menu.push_back({ID_DEFINE_BRUSH, Text(IDS_DEFINE_BRUSH), groupWritable && selection && selection()});
    // Id 0 without text parts the item commands from the category commands.
    menu.push_back({0, {}, true});
    menu.push_back({ID_ADD_CATEGORY, Text(IDS_ADD_CATEGORY), true});
    menu.push_back({ID_EDIT_CATEGORY, Text(IDS_EDIT_CATEGORY), categoryCommands});
    menu.push_back({ID_DELETE_CATEGORY, Text(IDS_DELETE_CATEGORY), categoryCommands});
}

CSize CBrushTipManager::GetItemSize()
{
    return CSize(CBrushItem::kIconWidth, CBrushItem::kIconHeight);
}

Kernel::CPtr<CGalleryItem> CBrushTipManager::DoCreateItem(CGalleryGroup&, CGalleryObserver* sender)
{
    VirUVBrushTip* tip = BtmCurrentTip();
    IGalleryPrompts* prompts = GetGalleryPrompts();
    std::string name;
    // The tests run left to right, so the name dialog does not open without a brush tool, and a
    // refused name ends here before an item exists.
    if (!tip || !prompts || !prompts->AskName(GalleryNameDialog::NewBrush, name, sender)) return nullptr;
    Kernel::CPtr<CBrushItem> item = new CBrushItem;
    item->SetName(name);
    item->SetBrushTip(tip);
    return item;
}

bool CBrushTipManager::DoEditItem(CGalleryGroup&, CGalleryItem* item, CGalleryObserver*)
{
    auto* brush = dynamic_cast<CBrushItem*>(item);
    const BrushToolLink& link = GetBrushToolLink();
    if (!brush || !brush->GetBrushTip() || !link.editTip) return false;
    // The dialog may change this clone even when it is cancelled; the item's own tip stays as it
    // was.
    const Kernel::CPtr<VirUVBrushTip> edited = brush->GetBrushTip()->Clone();
    if (!link.editTip(*edited)) return false;
    brush->CopyTipFrom(*edited);
    // Runs after CopyTipFrom, so the tool receives the edited tip.
    if (BtmCurrentTip() && link.giveCurrentTool) link.giveCurrentTool(*brush->GetBrushTip());
    return true;
}

bool CBrushTipManager::ConfirmDeleteItem(CGalleryGroup&, CGalleryItem*, CGalleryObserver* sender)
{
    IGalleryPrompts* prompts = GetGalleryPrompts();
    // Without prompts nobody can be asked, and the deletion counts as not confirmed.
    return prompts && prompts->Confirm(BrushGalleryStrings::Text(BrushGalleryStrings::IDS_CONFIRM_DELETE), sender);
}

std::string CBrushTipManager::GetFolderKey() const
{
    return BrushGalleryStrings::Text(BrushGalleryStrings::IDS_BRUSH_TIPS_DIR);
}

#pragma once
// CBrushTipManager: the brush gallery ("qmo" files, folder "BrushTipsDir", the user's and the
// shared folder). "New Brush..." stores the current brush tool's tip as a named item,
// "Brush Options..." edits an item's tip and hands the result to the current brush tool.
// What the gallery needs of the tools and dialogs comes through BrushToolLink, which the
// program installs at start-up; without it no brush tool is current and nothing is edited.
#include "src/galleries/core/GalleryManager.h"

#include <functional>

class VirUVBrushTip;

struct BrushToolLink {
    // The tip of the current tool when it is a brush tool; null otherwise.
    std::function<VirUVBrushTip*()> currentBrushTip;
    // Gives the current brush tool a copy of the tip; nothing when none is current.
    std::function<void(const VirUVBrushTip& tip)> giveCurrentTool;
    // The command id of the current tool, 0 for none.
    std::function<int()> currentToolId;
    // Whether the active document has a selection that is not empty.
    std::function<bool()> activeSelection;
    // Runs the brush options dialog on the tip; true on OK, the tip then edited.
    std::function<bool(VirUVBrushTip& tip)> editTip;
};
BrushToolLink& GetBrushToolLink();

class CBrushTipManager : public CGalleryManager {
public:
    // The picture-brush tool, whose categories are not these.
    static constexpr int kPictureBrushTool = 204;
    // The context menu's commands, handled by the gallery window.
    static constexpr UINT ID_RENAME_ITEM = 282;
    static constexpr UINT ID_DEFINE_BRUSH = 120;
    static constexpr UINT ID_ADD_CATEGORY = 5103;
    static constexpr UINT ID_EDIT_CATEGORY = 5104;
    static constexpr UINT ID_DELETE_CATEGORY = 5105;

    CBrushTipManager() : CGalleryManager("qmo") {}

    // "New Brush...", greyed unless a brush tool is current.
    bool GetAddItemText(UINT& menuFlags, std::string& text) override;
    bool GetEditItemText(UINT& menuFlags, std::string& text) override;
    bool GetDeleteItemText(UINT& menuFlags, std::string& text) override;
    // Rename, Define Brush, then the category commands.
    void AddContextMenuItems(std::vector<MenuEntry>& menu, bool itemEnabled, bool groupWritable) override;
    CSize GetItemSize() override;
    // An item holding a copy of the current brush tool's tip, named in the "New Brush" dialog.
    Kernel::CPtr<CGalleryItem> DoCreateItem(CGalleryGroup& group, CGalleryObserver* sender) override;
    // The brush options dialog on a copy of the item's tip; on OK the item takes it, redraws its
    // icon and the current brush tool gets a copy.
    bool DoEditItem(CGalleryGroup& group, CGalleryItem* item, CGalleryObserver* sender) override;
    bool ConfirmDeleteItem(CGalleryGroup& group, CGalleryItem* item, CGalleryObserver* sender) override;
    std::string GetFolderKey() const override;
};

CBrushTipManager& GetBrushTipManager();

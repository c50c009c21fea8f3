#pragma once
// CToolPresetsCt: the commands of the Tool Presets tab. It adds and edits categories through
// the tab's gallery window, makes a preset from the current tool into the shown category,
// deletes the chosen item without a question, and applies the preset of an item as soon as
// it is selected: the preset's tool takes its settings and is then made current through the
// main window's command, so its option bar shows them.
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

#include <memory>

class CCmdUI;
class CToolPreset;
class CXTPMDIFrameWnd;

// What the tab's gallery window gives the command target; the Tool Presets tab hands its
// window over with SetToolPresetGallery while it exists.
class IToolPresetGallery {
public:
    virtual ~IToolPresetGallery() = default;
    // Whether a category is shown, and whether it may be changed (categories of the shared
    // folder may not).
    virtual bool HasShownCategory() const = 0;
    virtual bool IsShownCategoryEditable() const = 0;
    // Runs one of the window's own category commands.
    virtual void SendGalleryCommand(UINT id) = 0;
    // The preset of the selected item, or null.
    virtual const CToolPreset* GetSelectedPreset() const = 0;
    // The item the commands act on (selected, or under the context menu), -1 for none.
    virtual int GetCommandItem() const = 0;
    // Asks for a name and adds an item holding the preset to the shown category; false when
    // the user cancels (the preset is then dropped).
    virtual bool AddItem(std::unique_ptr<CToolPreset> preset) = 0;
    virtual void DeleteItem(int index) = 0;
};

// The gallery of the Tool Presets tab; null while the tab has none.
IToolPresetGallery* GetToolPresetGallery();
void SetToolPresetGallery(IToolPresetGallery* gallery);

// Each command finds the tab's gallery when it runs and does nothing without one.
class CToolPresetsCt : public CBaseCt {
public:
    // The Tool Presets tab's command ids, and the window's own category commands.
    static constexpr UINT kAddCategory = 12607;
    static constexpr UINT kEditCategory = 12608;
    static constexpr UINT kDeleteCategory = 12609;
    static constexpr UINT kCreatePreset = 12610;
    static constexpr UINT kDeletePreset = 12611;
    static constexpr UINT kPresetSelected = 2099;
    static constexpr UINT kGalleryAddCategory = 5103;
    static constexpr UINT kGalleryRenameCategory = 5104;
    static constexpr UINT kGalleryDeleteCategory = 5105;

    static constexpr int kFramePlace = 12;
    // The Tool Presets tab, whose buttons and gallery reach this target.
    static constexpr int kPaneId = 5018;

    explicit CToolPresetsCt(CXTPMDIFrameWnd& frame);

    // Gives the preset's tool its settings and makes it current; nothing when no tool has
    // the preset's id.
    static void ApplyPreset(const CToolPreset& preset);

private:
    void OnAddCategory();
    void OnEditCategory();
    void OnDeleteCategory();
    void OnUpdateCategory(CCmdUI* pCmdUI);
    void OnCreatePreset();
    void OnUpdateCreatePreset(CCmdUI* pCmdUI);
    void OnDeletePreset();
    void OnUpdateDeletePreset(CCmdUI* pCmdUI);
    void OnPresetSelected();
    DECLARE_MESSAGE_MAP()
};

// Files the Tool Presets tab's command target under its place in the frame's list.
void RegisterToolPresetsTarget(CommandTargetRegistry& registry);

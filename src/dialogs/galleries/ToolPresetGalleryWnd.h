#pragma once
// CToolPresetGalleryWnd: the gallery window of the tool presets, with the category commands.
// It is what the Tool Presets tab gives its command target: the shown category, the chosen
// preset, and the adding and deleting of presets.
#include "src/dialogs/galleries/GalleryWnd.h"
#include "src/tools/presets/ToolPresetsCt.h"

class CToolPresetGalleryWnd : public CGalleryWnd, public IToolPresetGallery {
public:
    explicit CToolPresetGalleryWnd(QWidget* parent = nullptr);

    bool HasShownCategory() const override { return GetShownGroup() >= 0; }
    bool IsShownCategoryEditable() const override { return IsGroupEditable(); }
    void SendGalleryCommand(UINT id) override { SendMessage(WM_COMMAND, id, 0); }
    const CToolPreset* GetSelectedPreset() const override;
    int GetCommandItem() const override { return CGalleryWnd::GetCommandItem(); }
    // Asks for the preset's name and appends it to the shown category.
    bool AddItem(std::unique_ptr<CToolPreset> preset) override;
    void DeleteItem(int index) override;
};

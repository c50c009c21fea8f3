#pragma once
// The tool-preset gallery ("vgn" files, folder "ToolPresetsDir", the user's and the shared
// folder): items that each own one preset, made from the current tool and named by the user.
#include "src/galleries/core/GalleryManager.h"
#include "src/view/toolbase/ToolPreset.h"

#include <memory>

class CToolPresetItem : public CGalleryItem {
    DECLARE_SERIAL(CToolPresetItem)
public:
    CToolPresetItem() = default;
    // A copy has the name and a copy of the preset made through its archive form.
    CToolPresetItem(const CToolPresetItem& other);

    const CToolPreset* GetPreset() const { return m_preset.get(); }
    // Gives a preset to an item that holds none.
    void SetPreset(std::unique_ptr<CToolPreset> preset);

    // The name as one line, vertically centred; nothing without a preset.
    void DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect& visible) const override;
    Kernel::CPtr<CGalleryItem> Clone() const override { return new CToolPresetItem(*this); }
    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::unique_ptr<CToolPreset> m_preset;
};

class CToolPresetManager : public CGalleryManager {
public:
    CToolPresetManager() : CGalleryManager("vgn") {}

    CSize GetItemSize() override { return CSize(204, 28); }
    // A preset of the current tool, named in the "Tool Preset Name" dialog; none when no tool
    // is current, the tool makes no presets or the name is cancelled.
    Kernel::CPtr<CGalleryItem> DoCreateItem(CGalleryGroup& group, CGalleryObserver* sender) override;
    // Renames a tool-preset item; the preset stays as it is.
    bool DoEditItem(CGalleryGroup& group, CGalleryItem* item, CGalleryObserver* sender) override;
    std::string GetFolderKey() const override;

    // An item holding the preset, named by the user; null when the name is cancelled.
    static Kernel::CPtr<CToolPresetItem> MakeNamedItem(std::unique_ptr<CToolPreset> preset, CGalleryObserver* sender);
};

CToolPresetManager& GetToolPresetManager();

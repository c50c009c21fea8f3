/*
 * Makes, copies, draws and stores gallery items that each own one tool preset. A new item starts
 * from the current tool: the manager takes a preset from it, asks the user for a name and then
 * builds the item around both. After that the preset travels with its item, through the archive in
 * Serialize, through the property list in GetProperties and SetProperties, and through an archive
 * in memory when the item is copied.
 */
#include "src/tools/presets/ToolPresetGallery.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/ArchiveMaps.h"
#include "src/galleries/core/GalleryCanvas.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/galleries/core/GalleryStrings.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"

IMPLEMENT_SERIAL(CToolPresetItem, CGalleryItem, 1)

namespace {

// A copy of a preset through its archive form; none when it cannot be read back.
std::unique_ptr<CToolPreset> CopyPreset(const CToolPreset& preset)
{
    try {
        CMemFile memory;
        {
            // The block ends the storing archive before the file is rewound, since a CArchive may
            // hold buffered bytes until it closes.
            CArchive ar(&memory, CArchive::store);
            ar.WriteObject(&preset);
        }
        memory.Seek(0, CFile::begin);
        CArchive ar(&memory, CArchive::load);
        return std::unique_ptr<CToolPreset>(
            static_cast<CToolPreset*>(ar.ReadOwnedObject(RUNTIME_CLASS(CToolPreset))));
    } catch (const std::exception&) {
        // A failed copy ends as null, so the new item has the name but no preset and draws
        // nothing.
        return nullptr;
    }
}

} // namespace

CToolPresetManager& GetToolPresetManager()
{
    static CToolPresetManager manager;
    return manager;
}

CToolPresetItem::CToolPresetItem(const CToolPresetItem& other)
    : CGalleryItem(other), m_preset(other.m_preset ? CopyPreset(*other.m_preset) : nullptr)
{
}

void CToolPresetItem::SetPreset(std::unique_ptr<CToolPreset> preset)
{
    // When a preset is already held, the one passed in is destroyed with the parameter and the
    // item stays as it was.
    if (!m_preset) m_preset = std::move(preset);
}

void CToolPresetItem::DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect&) const
{
    if (m_preset) canvas.DrawText(cell, GetName());
}

void CToolPresetItem::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    if (ar.IsStoring()) {
        // The order of these three writes is the stored layout, and the loading half below must
        // read in the same order.
        ar << LONG(10);
        CGalleryItem::Serialize(ar);
        ar.WriteObject(m_preset.get());
        return;
    }
    LONG schema = 0;
    ar >> schema; // not looked at
    CGalleryItem::Serialize(ar);
    m_preset.reset(static_cast<CToolPreset*>(ar.ReadOwnedObject(RUNTIME_CLASS(CToolPreset))));
}

bool CToolPresetItem::GetProperties(IClassProperty& list) const
{
    CGalleryItem::GetProperties(list);
    if (m_preset) return list.AddChild("ToolPreset")->WriteObject(*m_preset);
    // An item without a preset leaves the child out, or adds it empty when the list asks for
    // defaults.
    if (list.WritesDefaults()) list.AddChild("ToolPreset");
    return true;
}

bool CToolPresetItem::SetProperties(IClassProperty& list)
{
    CGalleryItem::SetProperties(list);
    // A preset that cannot be read back leaves the item with the one it had.
    if (IClassProperty* stored = list.GetChild("ToolPreset"))
        if (std::unique_ptr<CToolPreset> preset = stored->ReadObjectOf<CToolPreset>()) m_preset = std::move(preset);
    // True even when the stored preset could not be read, because the name and the rest of the
    // base part have been taken.
    return true;
}

Kernel::CPtr<CToolPresetItem> CToolPresetManager::MakeNamedItem(std::unique_ptr<CToolPreset> preset,
                                                                CGalleryObserver* sender)
{
    IGalleryPrompts* prompts = GetGalleryPrompts();
    std::string name;
    // The preset is tested before the prompt, so the user is not asked to name something that does
    // not exist.
    if (!preset || !prompts || !prompts->AskName(GalleryNameDialog::ToolPreset, name, sender)) return nullptr;
    Kernel::CPtr<CToolPresetItem> item = new CToolPresetItem;
    item->SetName(name);
    item->SetPreset(std::move(preset));
    return item;
}

Kernel::CPtr<CGalleryItem> CToolPresetManager::DoCreateItem(CGalleryGroup&, CGalleryObserver* sender)
{
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    if (!tool || !tool->CanMakePreset()) return nullptr;
    return MakeNamedItem(tool->CreatePreset(), sender);
}

bool CToolPresetManager::DoEditItem(CGalleryGroup&, CGalleryItem* item, CGalleryObserver* sender)
{
    auto* preset = dynamic_cast<CToolPresetItem*>(item);
    return preset && RenameGalleryItem(*preset, GalleryNameDialog::ToolPreset, sender);
}

std::string CToolPresetManager::GetFolderKey() const
{
    return GalleryStrings::Text(GalleryStrings::IDS_TOOL_PRESETS_DIR);
}

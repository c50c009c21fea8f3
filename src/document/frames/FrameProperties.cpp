// The frame's property list: "Delay" and one "Frame" list per item.
#include "src/document/frames/Frame.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/EnumNames.h"
#include "platform/raster/BlendMode.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/LayerDocument.h"

namespace {
// Writing and reading share these keys, so changing one also stops lists already stored from being
// read back in full.
constexpr const char* kDelay = "Delay";
constexpr const char* kFrame = "Frame";
constexpr const char* kId = "Id";
constexpr const char* kPosition = "Position";
constexpr const char* kOpacity = "Opacity";
constexpr const char* kVisible = "Visible";
constexpr const char* kBlendMode = "BlendMode";
constexpr const char* kMaskEnabled = "MaskEnabled";
constexpr const char* kMaskLinked = "MaskLinked";
constexpr const char* kMaskPosition = "MaskPosition";
constexpr const char* kEffects = "Effects";

ILayerDocument* SessionDocument(const IClassProperty& list)
{
    // Null without a session, or when its owner is not an ILayerDocument. GetProperties then
    // writes all items, while SetProperties can resolve no layer and creates none.
    OCClassPropertySession* session = list.GetSession();
    return session ? dynamic_cast<ILayerDocument*>(session->GetOwnerDocument()) : nullptr;
}

} // namespace

bool CFrame::GetProperties(IClassProperty& list) const
{
    ILayerDocument* document = SessionDocument(list);
    const bool all = list.WritesDefaults();
    list.SetValue(kDelay, CVariant(unsigned(m_delay)));
    for (const auto& item : m_items) {
        if (document && !document->FindLayerById(item->m_layerId)) continue;
        IClassProperty* entry = list.AddChild(kFrame);
        entry->SetValue(kId, CVariant(item->m_layerId));
        entry->SetValue(kPosition, CVariant(item->m_position));
        entry->SetValue(kOpacity, CVariant(item->m_opacity));
        entry->SetValue(kVisible, CVariant(item->m_visible ? 1 : 0));
        const std::string mode = Kernel::GetEnumName(item->m_blendMode, BlendMode::GetNames());
        // Mode 0 is left out unless the list writes defaults; a missing entry reads back as 0
        // because that is FrameItem's initial value. A mode without a name is left out in the same
        // way.
        if (all || (item->m_blendMode != 0 && !mode.empty())) entry->SetValue(kBlendMode, CVariant(mode));
        entry->SetValue(kMaskEnabled, CVariant(item->m_maskEnabled ? 1 : 0));
        entry->SetValue(kMaskLinked, CVariant(item->m_maskLinked ? 1 : 0));
        entry->SetValue(kMaskPosition, CVariant(item->m_maskPosition));
        if (item->m_effects || all) {
            IClassProperty* effects = entry->AddChild(kEffects);
            // A failure here leaves the list partly filled, with the entries before this one
            // already added.
            if (item->m_effects && !effects->WriteObject(*item->m_effects)) return false;
        }
    }
    return true;
}

bool CFrame::SetProperties(IClassProperty& list)
{
    ILayerDocument* document = SessionDocument(list);
    // The delay is read into a local, and the items are cleared only after that succeeds, so a
    // delay that fails to read leaves the frame as it was.
    int delay = int(m_delay);
    if (!ReadPropOrDefault(list, kDelay, delay, 0, GetPropInt)) return false;
    m_delay = DWORD(delay);
    RemoveAllItems();
    for (IClassProperty* entry : list.GetChildren(kFrame)) {
        GUID id;
        // The id is uninitialised until GetPropGuid succeeds, so the order of these tests matters:
        // the lookup runs only with a document and an id that was read.
        CLayer* layer = document && GetPropGuid(*entry, kId, id) ? document->FindLayerById(id) : nullptr;
        // An entry that names no layer of the document makes no item.
        if (!layer) continue;
        auto values = std::make_unique<FrameItem>();
        values->m_visible = true;
        std::string mode;
        // A position that cannot be read becomes (0, 0) and the entry is kept, unlike the opacity
        // and the flags below, whose failure ends the whole call.
        if (!GetPropPoint(*entry, kPosition, values->m_position)) values->m_position = CPoint();
        if (!GetPropPoint(*entry, kMaskPosition, values->m_maskPosition)) values->m_maskPosition = CPoint();
        if (!ReadPropOrDefault(*entry, kOpacity, values->m_opacity, 0, GetPropInt) ||
            !ReadPropOrDefault(*entry, kVisible, values->m_visible, false, GetPropBool) ||
            !ReadPropOrDefault(*entry, kMaskEnabled, values->m_maskEnabled, false, GetPropBool) ||
            !ReadPropOrDefault(*entry, kMaskLinked, values->m_maskLinked, false, GetPropBool))
            return false;
        // An unknown mode name falls back to 0 and does not fail the entry.
        if (GetPropString(*entry, kBlendMode, mode) &&
            !Kernel::GetEnumFromName(mode, values->m_blendMode, BlendMode::GetNames()))
            values->m_blendMode = 0;
        if (IClassProperty* effects = entry->GetChild(kEffects)) values->m_effects = effects->ReadObjectOf<CLayerEffects>();
        // Takes the same path as the archive form, so both refuse the same positions. On failure
        // the items added from earlier entries stay in the frame, and the caller has to discard
        // it.
        if (!AddReadItem(*layer, std::move(values))) return false;
    }
    return true;
}

// The layer's property list: every key in the order it is written, and reading it back.
#include "src/document/layer/Layer.h"

#include "platform/kernel/EnumNames.h"
#include "src/mesh/Mesh.h"
#include "src/util/region/Region.h"
#include "src/document/vector/Path.h"

namespace {
// Writing and reading share these keys. Changing a string makes the value in lists already written
// count as missing.
constexpr const char* kName = "Name";
constexpr const char* kBlendMode = "BlendMode";
constexpr const char* kSize = "Size";
constexpr const char* kOpacity = "Opacity";
constexpr const char* kState = "State";
constexpr const char* kMaskEnabled = "MaskEnabled";
constexpr const char* kGroup = "Group";
constexpr const char* kId = "Id";
constexpr const char* kClipToLayerBelow = "ClipToLayerBelow";
constexpr const char* kMask = "Mask";
constexpr const char* kMesh = "Mesh";
constexpr const char* kFXOrigin = "FXOrigin";
constexpr const char* kPath = "Path";
constexpr const char* kMaskLinked = "MaskLinked";
constexpr const char* kVectorMaskEnabled = "VectorMaskEnabled";
constexpr const char* kVectorMaskLinked = "VectorMaskLinked";
constexpr const char* kVectorMaskDefaultState = "VectorMaskDefaultState";
constexpr const char* kHeightMapLinked = "HeightMapLinked";
constexpr const char* kHeightMapEnabled = "HeightMapEnabled";
constexpr const char* kHeightMap = "HeightMap";
constexpr const char* kBitmap = "Bitmap";
constexpr const char* kEffects = "Effects";
constexpr const char* kInvertMaskWhenBlending = "InvertMaskWhenBlending";
constexpr const char* kEffectsEnabled = "EffectsEnabled";
constexpr const char* kBlendRanges = "BlendRanges";

// Flags are stored as the integers 1 and 0; ReadFlag is the counterpart.
void SetFlag(IClassProperty& list, const char* name, bool value)
{
    list.SetValue(name, CVariant(value ? 1 : 0));
}

// A child list holding the object: written when there is an object or the list writes
// defaults; the object only when there is one.
bool WriteObjectChild(IClassProperty& list, const char* name, const IPropHandler* object)
{
    // Having nothing to write counts as success, so callers treat false as a real failure.
    if (!object && !list.WritesDefaults()) return true;
    IClassProperty* child = list.AddChild(name);
    return !object || child->WriteObject(*object);
}

// The object of the child list when it is a T; none otherwise.
template <class T>
std::unique_ptr<T> ReadObjectChild(IClassProperty& list, const char* name)
{
    // A missing child and a child holding another type both give null, so the caller can't report
    // a wrong type as an error.
    IClassProperty* child = list.GetChild(name);
    return child ? child->ReadObjectOf<T>() : nullptr;
}

// False is the default handed on for a missing key, whatever the constructor gives the field.
bool ReadFlag(const IClassProperty& list, const char* name, bool& field)
{
    return ReadPropOrDefault(list, name, field, false, GetPropBool);
}

// Fails only when the value is there but can't be read as a string. A missing value keeps the
// current mode, unless the list resets missing values; then the mode becomes 0.
bool ReadBlendMode(const IClassProperty& list, int& mode)
{
    std::string name;
    if (!list.HasValue(kBlendMode)) {
        if (list.ResetsMissing()) mode = 0;
        return true;
    }
    if (!GetPropString(list, kBlendMode, name)) return false;
    // An unknown name reads as the normal mode.
    if (!Kernel::GetEnumFromName(name, mode, BlendMode::GetNames())) mode = 0;
    return true;
}
} // namespace

// Stops at the first child that fails, so after a false result the list may be partly filled and
// shouldn't be used.
bool CLayer::GetProperties(IClassProperty& list) const
{
    if (!CDrawObject::GetProperties(list)) return false;
    const bool all = list.WritesDefaults();
    WritePropUnlessDefault(list, kName, m_Name, std::string());
    // Mode 0 is left out unless the list writes defaults, matching the 0 that ReadBlendMode falls
    // back to. A mode without a name is left out in the same way, since only names are stored.
    if (m_BlendMode != 0 || all) {
        const std::string name = Kernel::GetEnumName(m_BlendMode, BlendMode::GetNames());
        if (!name.empty() || all) list.SetValue(kBlendMode, CVariant(name));
    }
    list.SetValue(kSize, CVariant(m_Size));
    list.SetValue(kOpacity, CVariant(m_Opacity));
    list.SetValue(kState, CVariant(int(m_State)));
    SetFlag(list, kMaskEnabled, m_MaskEnabled);
    list.SetValue(kGroup, CVariant(m_Group));
    list.SetValue(kId, CVariant(m_Id));
    SetFlag(list, kClipToLayerBelow, m_ClipToLayerBelow);
    // The children are added between the plain values because the order of the keys is part of the
    // written form; moving one of these calls changes that order.
    if (!WriteObjectChild(list, kMask, m_Mask.get()) || !WriteObjectChild(list, kMesh, m_Mesh.get())) return false;
    list.SetValue(kFXOrigin, CVariant(m_FXOrigin));
    if (!WriteObjectChild(list, kPath, m_Path.get())) return false;
    SetFlag(list, kMaskLinked, m_MaskLinked);
    SetFlag(list, kVectorMaskEnabled, m_VectorMaskEnabled);
    SetFlag(list, kVectorMaskLinked, m_VectorMaskLinked);
    SetFlag(list, kVectorMaskDefaultState, m_VectorMaskDefaultState);
    SetFlag(list, kHeightMapLinked, m_HeightMapLinked);
    SetFlag(list, kHeightMapEnabled, m_HeightMapEnabled);
    if (!WriteObjectChild(list, kHeightMap, m_HeightMap.get()) || !GetBitmapProperties(list)) return false;
    // The effects child is added even when no effect is set, as are the blend ranges below; mask,
    // mesh, path, height map and bitmap go through WriteObjectChild and can be absent.
    if (!m_effects.GetProperties(*list.AddChild(kEffects))) return false;
    SetFlag(list, kInvertMaskWhenBlending, m_InvertMaskWhenBlending);
    SetFlag(list, kEffectsEnabled, m_EffectsEnabled);
    return m_BlendRanges.GetProperties(*list.AddChild(kBlendRanges));
}

bool CLayer::GetBitmapProperties(IClassProperty& list) const
{
    return WriteObjectChild(list, kBitmap, m_bitmap.get());
}

// Reads the plain values first, checks them, and only then replaces the objects. Most values go
// straight into the members, so after a false result the layer may be a mix of old and new and
// shouldn't be used further.
bool CLayer::SetProperties(IClassProperty& list)
{
    if (!CDrawObject::SetProperties(list)) return false;
    // Opacity and state are read into locals: the opacity has to pass its range check before it is
    // stored, and the state is a DWORD member read as an int. Both start from the current values,
    // so a read that leaves them alone changes nothing.
    int opacity = m_Opacity;
    int state = int(m_State);
    // The chain stops at the first value that fails to read; those after it keep what they had.
    const bool read = ReadPropOrDefault(list, kName, m_Name, std::string(), GetPropString) &&
                      ReadBlendMode(list, m_BlendMode) && ReadPropOrDefault(list, kSize, m_Size, CSize(), GetPropSize) &&
                      ReadPropOrDefault(list, kOpacity, opacity, 0, GetPropInt) &&
                      ReadPropOrDefault(list, kState, state, 0, GetPropInt) && ReadFlag(list, kMaskEnabled, m_MaskEnabled) &&
                      ReadPropOrDefault(list, kGroup, m_Group, 0, GetPropInt) &&
                      ReadPropOrDefault(list, kId, m_Id, GUID(), GetPropGuid) &&
                      ReadFlag(list, kClipToLayerBelow, m_ClipToLayerBelow) &&
                      ReadPropOrDefault(list, kFXOrigin, m_FXOrigin, CPoint(), GetPropPoint) &&
                      ReadFlag(list, kMaskLinked, m_MaskLinked) && ReadFlag(list, kVectorMaskEnabled, m_VectorMaskEnabled) &&
                      ReadFlag(list, kVectorMaskLinked, m_VectorMaskLinked) &&
                      ReadFlag(list, kVectorMaskDefaultState, m_VectorMaskDefaultState) &&
                      ReadFlag(list, kHeightMapLinked, m_HeightMapLinked) &&
                      ReadFlag(list, kHeightMapEnabled, m_HeightMapEnabled) &&
                      ReadFlag(list, kInvertMaskWhenBlending, m_InvertMaskWhenBlending) &&
                      ReadFlag(list, kEffectsEnabled, m_EffectsEnabled);
    // An opacity outside 0..100, or a size or place beyond the stored coordinates, comes only
    // from a damaged list.
    if (!read || opacity < 0 || opacity > 100 || !HasStoredGeometry()) return false;
    m_Opacity = opacity;
    m_State = DWORD(state);

    // A list without a mask removes the layer's present one; path and height map behave the same.
    m_Mask = ReadObjectChild<CRegion>(list, kMask);
    // The mesh differs from the other objects here: when the list has none, the current mesh
    // stays.
    if (auto mesh = ReadObjectChild<CMesh>(list, kMesh)) m_Mesh = std::move(mesh);
    m_Path = ReadObjectChild<CPath>(list, kPath);
    // The path is a new object and doesn't know its layer until told.
    if (m_Path) m_Path->SetParent(this);
    // This region isn't in the list and belonged to the previous path, so it must not outlive it.
    m_vectorMaskRegion.reset();
    m_HeightMap = ReadObjectChild<CRegion>(list, kHeightMap);
    if (!SetBitmapProperties(list)) return false;
    // A missing child leaves the current effects as they are; only a child that is there and fails
    // to read ends the loading. The blend ranges follow the same rule.
    if (IClassProperty* effects = list.GetChild(kEffects); effects && !m_effects.SetProperties(*effects)) return false;
    if (IClassProperty* ranges = list.GetChild(kBlendRanges); ranges && !m_BlendRanges.SetProperties(*ranges))
        return false;

    NoteLoadedLinkGroup(m_Group);
    // Done even if the list held no bitmap and InstallBitmap never ran, since size, masks and
    // effects may have changed all the same.
    InvalidateEffects();
    InvalidateContentBounds();
    return true;
}

bool CLayer::SetBitmapProperties(IClassProperty& list)
{
    // The release hands the object over to m_bitmap; if the unique_ptr kept it, it would delete a
    // bitmap the layer still uses. A list without a bitmap leaves the present one and is no
    // failure.
    if (auto bitmap = ReadObjectChild<LockedBitmap>(list, kBitmap)) InstallBitmap(bitmap.release());
    return true;
}

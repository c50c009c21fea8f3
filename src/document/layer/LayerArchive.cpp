// The layer's archive record (schema 28) and the older schemas it still reads.
#include "src/document/layer/Layer.h"

#include "platform/kernel/ArchiveMaps.h"
#include "platform/raster/BlendMode.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/ImageInsertFilter.h"
#include "src/document/layer/ObjectLists.h"
#include "src/mesh/Mesh.h"
#include "src/util/region/Region.h"
#include "src/document/vector/Path.h"

namespace {
// Schemas from which each item of the record is stored.
constexpr int kFirstSchema = 1;
constexpr int kMaskEnabledSince = 12;
constexpr int kLegacyEffectsFrom = 13, kLegacyEffectsTo = 15;
constexpr int kGroupSince = 14;
constexpr int kMaskRegionSince = 15;
constexpr int kEffectsSince = 16;
constexpr int kMeshSince = 17;
constexpr int kPathSince = 18;
constexpr int kLinkFlagsSince = 19;
constexpr int kDrawObjectSince = 20;
constexpr int kFXOriginSince = 21;
constexpr int kInvertMaskSince = 22;
constexpr int kEffectsEnabledSince = 23;
constexpr int kIdSince = 24;
constexpr int kBlendRangesSince = 25;
constexpr int kLockedBitmapSince = 26;
constexpr int kClipSince = 27;
constexpr int kVectorMaskFlagsSince = 28;

[[noreturn]] void Corrupt()
{
    throw CArchiveException(CArchiveException::genericException);
}
} // namespace

// Both directions share this entry, and the archive maps stay in scope for the whole record,
// including the objects nested in it.
void CLayer::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    if (ar.IsStoring()) StoreRecord(ar);
    else LoadRecord(ar);
}

// Writes one layout only, the newest, so there are no schema tests here. The order must match what
// LoadRecord reads when every one of its schema conditions but the legacy ones holds; moving an
// item on one side alone shifts everything after it.
void CLayer::StoreRecord(CArchive& ar)
{
    // SerializeSchema fills its argument when loading, so it gets a local copy rather than the
    // constant.
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CDrawObject::Serialize(ar);
    // The casts fix the stored widths; LoadRecord reads the same values into LONG and DWORD
    // locals.
    ar << m_Name << LONG(m_BlendMode) << m_Size << LONG(m_Opacity) << DWORD(m_State) << LONG(m_MaskEnabled ? 1 : 0)
       << LONG(m_Group) << m_ClipToLayerBelow << m_Id;
    ar.WriteObject(m_Mask.get());
    ar.WriteObject(m_Mesh.get());
    ar << m_FXOrigin;
    ar.WriteObject(m_Path.get());
    // LoadRecord takes the first three flags under kVectorMaskFlagsSince and the last three under
    // kLinkFlagsSince, so the order in this list is part of the format.
    for (bool flag : {m_VectorMaskEnabled, m_VectorMaskLinked, m_VectorMaskDefaultState, m_MaskLinked,
                      m_HeightMapLinked, m_HeightMapEnabled})
        OCFF::SerializeAsBool(ar, flag);
    ar.WriteObject(m_HeightMap.get());
    ar.WriteObject(m_bitmap.get());
    m_effects.Serialize(ar);
    OCFF::SerializeAsBool(ar, m_InvertMaskWhenBlending);
    OCFF::Serialize(ar, m_EffectsEnabled);
    m_BlendRanges.Serialize(ar);
}

void CLayer::LoadRecord(CArchive& ar)
{
    int schema = 0;
    OCFF::SerializeSchema(ar, schema);
    // Schema 0 and anything newer than kSchema are refused before any member changes.
    if (schema < kFirstSchema || schema > kSchema) throw CArchiveException(CArchiveException::badSchema);

    if (schema >= kDrawObjectSince) CDrawObject::Serialize(ar);
    LONG blendMode = 0, opacity = 0, maskEnabled = 0, group = kNoLinkGroup;
    DWORD state = 0;
    ar >> m_Name >> blendMode;
    CPoint position;
    if (schema < kDrawObjectSince) ar >> position;
    ar >> m_Size >> opacity >> state;
    // Checked while still in locals, so m_Opacity only ever receives 0 to 100 and m_BlendMode a
    // supported mode.
    if (opacity < 0 || opacity > 100 || !BlendMode::IsSupported(blendMode)) Corrupt();
    m_BlendMode = blendMode;
    m_Opacity = opacity;
    m_State = state;
    // Before schema 20 the place is a bare point. The transform is replaced first, so that the
    // point is not added to a placement the layer already had.
    if (schema < kDrawObjectSince) {
        if (!IsStoredCoordinate(position.x) || !IsStoredCoordinate(position.y)) Corrupt();
        SetTransform(O2DLtPlanar());
        Offset(position);
    }
    // The place is used below; the effects origin is checked again once it is read.
    if (!HasStoredGeometry()) Corrupt();
    if (schema >= kMaskEnabledSince) ar >> maskEnabled;
    m_MaskEnabled = maskEnabled != 0;
    // Schemas 13 to 15 keep effects at this spot in the old form; from 16 on m_effects reads
    // itself further down, so one record never fills it both ways.
    if (schema >= kLegacyEffectsFrom && schema <= kLegacyEffectsTo) ReadLegacyEffects(ar);
    if (schema >= kGroupSince) ar >> group;
    m_Group = group;
    if (schema >= kClipSince) ar >> m_ClipToLayerBelow;
    // Records without an id get a new one, so loading the same old record twice gives two
    // different ids.
    if (schema >= kIdSince) ar >> m_Id;
    else m_Id = GUID::Create();

    if (schema >= kMaskRegionSince) {
        m_Mask = ObjectLists::ReadOwned<CRegion>(ar);
    } else if (schema >= kMaskEnabledSince) {
        // Older records keep the mask as a bare bitmap placed at the layer's top-left.
        m_Mask.reset();
        // A null bitmap leaves the layer without a mask. GetTopLeft is usable here because the
        // placement was read and checked above.
        if (Kernel::CPtr<LockedBitmap> bitmap = ObjectLists::ReadShared<LockedBitmap>(ar)) {
            m_Mask = std::make_unique<CRegion>(8);
            m_Mask->AttachBitmap(GetTopLeft(), bitmap.get());
        }
    }
    if (schema >= kMeshSince) m_Mesh = ObjectLists::ReadOwned<CMesh>(ar);
    // Older records take the negated top-left: a layer at (30, 12) gets the origin (-30, -12).
    // This too needs the placement to be final.
    if (schema >= kFXOriginSince) {
        ar >> m_FXOrigin;
    } else {
        const CPoint topLeft = GetTopLeft();
        m_FXOrigin = CPoint(-topLeft.x, -topLeft.y);
    }
    if (schema >= kPathSince) m_Path = ObjectLists::ReadOwned<CPath>(ar);
    // Items lie in stream order, not schema order: these flags came with 28 yet precede those of
    // 19. A new item needs its test at the place where StoreRecord writes it.
    if (schema >= kVectorMaskFlagsSince) {
        OCFF::SerializeAsBool(ar, m_VectorMaskEnabled);
        OCFF::SerializeAsBool(ar, m_VectorMaskLinked);
        OCFF::SerializeAsBool(ar, m_VectorMaskDefaultState);
    }
    if (schema >= kLinkFlagsSince) {
        OCFF::SerializeAsBool(ar, m_MaskLinked);
        OCFF::SerializeAsBool(ar, m_HeightMapLinked);
        OCFF::SerializeAsBool(ar, m_HeightMapEnabled);
        m_HeightMap = ObjectLists::ReadOwned<CRegion>(ar);
    }
    // Older records may hold any bitmap kind; both readings refuse what is not a bitmap.
    if (Kernel::CPtr<LockedBitmap> bitmap = ObjectLists::ReadShared<LockedBitmap>(ar)) InstallBitmap(bitmap.get());
    if (schema >= kEffectsSince) m_effects.Serialize(ar);
    if (schema >= kInvertMaskSince) OCFF::SerializeAsBool(ar, m_InvertMaskWhenBlending);
    if (schema >= kEffectsEnabledSince) OCFF::Serialize(ar, m_EffectsEnabled);
    if (schema >= kBlendRangesSince) m_BlendRanges.Serialize(ar);
    if (!HasStoredGeometry()) Corrupt();

    // Reached only once the record has passed its checks. The cached vector mask region is dropped
    // because it may stem from an earlier path.
    if (m_Path) m_Path->SetParent(this);
    m_vectorMaskRegion.reset();
    NoteLoadedLinkGroup(m_Group);
    InvalidateEffects();
    InvalidateContentBounds();
}

void CLayer::ReadLegacyEffects(CArchive& ar)
{
    LONG count = 0;
    ar >> count;
    if (count < 0) Corrupt();
    // Even a null object takes a two-byte tag in the archive, so a count of 1,000 needs at least
    // 2,000 more bytes. An absurd count is thus caught before the loop starts.
    ar.EnsureAvailable(ULONGLONG(count), sizeof(WORD));
    for (LONG i = 0; i < count; ++i) {
        std::unique_ptr<ImageInsertFilter> legacy = ObjectLists::ReadOwned<ImageInsertFilter>(ar);
        // Null entries, and filters that yield no effect, are passed over, so m_effects may gain
        // fewer effects than count.
        if (!legacy) continue;
        if (std::unique_ptr<CLayerEffect> effect = legacy->CreateEffect()) m_effects.SetEffect(*effect);
    }
}

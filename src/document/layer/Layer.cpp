/*
 * Keeps a layer's fields, copies layers and answers questions about groups, clipping and masks. A
 * layer inside a group finds its document through the outermost group, and its neighbours through
 * that document. The paint context and the vector-mask region are built on demand and cached, so
 * code that replaces the bitmap or the path must drop them. Effects work in coordinates shifted by
 * the effects origin, and calls into them convert on the way in and out.
 */
#include "src/document/layer/Layer.h"

#include "platform/afx/Archive.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/LayerDocument.h"
#include "src/document/layer/LayerEffectsComposition.h"
#include "src/document/layer/SpareBitmaps.h"
#include "src/document/layer/Visitor.h"
#include "src/mesh/Mesh.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/Region.h"
#include "src/document/vector/Path.h"

IMPLEMENT_SERIAL(CLayer, CDrawObject, VERSIONABLE_SCHEMA | CLayer::kSchema)

namespace {
// The program-wide link-group counter: the next number NewLinkGroup hands out.
int g_nextLinkGroup = 0;

// Copies an owned object, or none.
template <class T>
std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& source)
{
    return source ? std::make_unique<T>(*source) : nullptr;
}
} // namespace

CLayer::CLayer() : m_Id(GUID::Create()) {}

CLayer::CLayer(const CLayer& other) : CDrawObject(other), CPathOwner(), m_Id(GUID::Create()), m_FXOrigin(other.m_FXOrigin)
{
    // A virtual call in a constructor runs this class's CopyFrom even while a derived kind is
    // being built, so a derived kind has to copy its own fields. The new id set above is
    // overwritten with the other layer's.
    CopyFrom(other);
}

CLayer::~CLayer() { DropEffectsComposition(*this); }

void CLayer::Assign(const CDrawObject& other)
{
    if (const auto* layer = dynamic_cast<const CLayer*>(&other)) CopyFrom(*layer);
    else CDrawObject::Assign(other);
}

// Copies the bitmap, mask, height map, path and mesh themselves, so the two layers can be edited
// apart, while the document pointer is shared. The id is copied too; a caller that needs a
// distinct layer calls RenewGuid afterwards.
CLayer& CLayer::CopyFrom(const CLayer& other)
{
    if (&other == this) return *this;
    DropEffectsComposition(*this);
    CDrawObject::Assign(other);
    m_Name = other.m_Name;
    m_BlendMode = other.m_BlendMode;
    m_BlendOption = other.m_BlendOption;
    m_Size = other.m_Size;
    m_Opacity = other.m_Opacity;
    m_State = other.m_State;
    m_Group = other.m_Group;
    m_Id = other.m_Id;
    m_Expanded = other.m_Expanded;
    m_ClipToLayerBelow = other.m_ClipToLayerBelow;

    m_bitmap = other.m_bitmap ? SpareBitmaps::CopyOf(*other.m_bitmap) : nullptr;

    m_Mask = CopyOf(other.m_Mask);
    m_MaskEnabled = other.m_MaskEnabled;
    m_MaskLinked = other.m_MaskLinked;
    m_InvertMaskWhenBlending = other.m_InvertMaskWhenBlending;

    m_HeightMap = CopyOf(other.m_HeightMap);
    m_HeightMapEnabled = other.m_HeightMapEnabled;
    m_HeightMapLinked = other.m_HeightMapLinked;

    m_Path = CopyOf(other.m_Path);
    if (m_Path) m_Path->SetParent(this);
    m_vectorMaskRegion = CopyOf(other.m_vectorMaskRegion);
    m_VectorMaskEnabled = other.m_VectorMaskEnabled;
    m_VectorMaskLinked = other.m_VectorMaskLinked;
    m_VectorMaskDefaultState = other.m_VectorMaskDefaultState;

    std::copy(std::begin(other.m_channelActive), std::end(other.m_channelActive), std::begin(m_channelActive));
    // The paint context was made for the bitmap replaced above; GetPaintContext builds a new one
    // on the next request.
    DropPaintContext();
    m_effects = other.m_effects;
    m_Mesh.reset(other.m_Mesh ? other.m_Mesh->Clone() : nullptr);

    m_contentBounds = other.m_contentBounds;
    m_dirtyRects = other.m_dirtyRects;
    m_FXOrigin = other.m_FXOrigin;
    m_EffectsEnabled = other.m_EffectsEnabled;
    m_BlendRanges = other.m_BlendRanges;
    m_document = other.m_document;
    return *this;
}

CRect CLayer::GetLocalRect() const
{
    return CRect(0, 0, m_Size.cx, m_Size.cy);
}

bool CLayer::HasStoredGeometry() const
{
    return m_Size.cx >= 0 && m_Size.cy >= 0 && IsStoredCoordinate(m_Size.cx) && IsStoredCoordinate(m_Size.cy) &&
           IsStoredCoordinate(m_FXOrigin.x) && IsStoredCoordinate(m_FXOrigin.y) && IsPlacedWithinStoredCoordinates() &&
           (!m_Path || m_Path->LiesWithinStoredCoordinates(m_LocalTransform));
}

std::int64_t CLayer::GetMemoryUsage() const
{
    std::int64_t bytes = m_effects.GetMemoryUsage();
    // Widened before multiplying: 160000 bytes per scanline times 40000 rows is 6.4 billion, more
    // than 32 bits hold.
    if (m_bitmap) bytes += std::int64_t(m_bitmap->GetBytesPerScanline()) * m_bitmap->Height();
    if (m_Mask) bytes += m_Mask->GetMemoryUsage();
    return bytes;
}

LockedBitmap* CLayer::GetBitmap(int plane) const
{
    switch (plane) {
    case LayerPlane::Pixels: return m_bitmap.get();
    case LayerPlane::Mask: return m_Mask ? m_Mask->GetBitmap() : nullptr;
    case LayerPlane::HeightMap: return m_HeightMap ? m_HeightMap->GetBitmap() : nullptr;
    default: return nullptr;
    }
}

int CLayer::Accept(CVisitor& visitor)
{
    if (IsAdjustmentLayer()) return visitor.VisitAdjustmentLayer(*this);
    if (const CCompositeLayer* group = AsGroup()) {
        for (int i = 0; i < group->GetCount(); ++i)
            if (const int answer = group->GetLayer(i)->Accept(visitor)) return answer;
    }
    return visitor.VisitLayer(*this);
}

// --- Fields ---

int CLayer::SetBlendMode(int mode)
{
    return std::exchange(m_BlendMode, mode);
}

// The parameter is unsigned, so a negative argument turns into a huge number and is ignored just
// as 101 is.
int CLayer::SetOpacity(unsigned percent)
{
    const int previous = m_Opacity;
    if (percent <= 100) m_Opacity = int(percent);
    return previous;
}

void CLayer::SetStateFlag(int bit, bool on)
{
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, hence the range
    // test. Bit 3 gives the mask 0x8, LayerState::Transparent.
    if (bit < 0 || bit > 31) return;
    const DWORD mask = DWORD(1) << bit;
    m_State = on ? (m_State | mask) : (m_State & ~mask);
}

bool CLayer::IsVisible(bool includeParents) const
{
    if (!(m_State & LayerState::Visible)) return false;
    return !includeParents || !m_parentGroup || m_parentGroup->IsVisible(true);
}

void CLayer::RenewGuid(bool withChildren)
{
    m_Id = GUID::Create();
    if (const CCompositeLayer* group = withChildren ? AsGroup() : nullptr)
        for (int i = 0; i < group->GetCount(); ++i) group->GetLayer(i)->RenewGuid();
}

void CLayer::SetAttachment(CLayer* attachment, int plane)
{
    m_attachment = attachment;
    m_attachmentPlane = plane;
}

int CLayer::NewLinkGroup()
{
    m_Group = g_nextLinkGroup++;
    return m_Group;
}

void CLayer::NoteLoadedLinkGroup(int group)
{
    // Loading group 7 while the counter stands at 3 moves it to 8. INT32_MAX is left out because
    // adding one would overflow, and kNoLinkGroup (-1) lies below the counter, which starts at 0.
    if (group >= g_nextLinkGroup && group < INT32_MAX) g_nextLinkGroup = group + 1;
}

// --- Document and groups ---

ILayerDocument* CLayer::GetDocument() const
{
    const CLayer* outermost = GetOutermostGroup();
    return outermost ? outermost->m_document : m_document;
}

CCompositeLayer* CLayer::GetOutermostGroup() const
{
    CCompositeLayer* group = m_parentGroup;
    while (group && group->GetParentGroup()) group = group->GetParentGroup();
    return group;
}

bool CLayer::IsInGroup(const CCompositeLayer* group) const
{
    for (const CCompositeLayer* g = m_parentGroup; g; g = g->GetParentGroup())
        if (g == group) return true;
    return false;
}

bool CLayer::ContainsLayer(const CLayer* layer) const
{
    // GetChildren is null for a layer that is no group, and IsInGroup then answers false because
    // its walk ends at null without comparing it.
    return layer && layer != this && layer->IsInGroup(GetChildren());
}

CLayer* CLayer::GetNextLayer() const
{
    ILayerDocument* document = GetDocument();
    return document ? document->GetNextLayer(this) : nullptr;
}

bool CLayer::IsClippingBase() const
{
    if (m_ClipToLayerBelow) return false;
    const CLayer* above = GetNextLayer();
    return above && above->m_ClipToLayerBelow;
}

CLayer* CLayer::GetClippingBase() const
{
    ILayerDocument* document = GetDocument();
    if (!document) return nullptr;
    // The walk starts below this layer and does not test the layer's own flag. With B and C
    // clipped above A, both of them get A.
    for (CLayer* below = document->GetPrevLayer(this); below; below = document->GetPrevLayer(below))
        if (!below->m_ClipToLayerBelow) return below;
    return nullptr;
}

// --- Channels and paint context ---

void CLayer::SetColourChannelActive(int index, bool active)
{
    if (index >= 0 && index < 3) m_channelActive[index] = active;
}

int CLayer::GetColourChannelMask() const
{
    return (m_channelActive[0] ? 1 : 0) | (m_channelActive[1] ? 2 : 0) | (m_channelActive[2] ? 4 : 0);
}

WinPaintContext* CLayer::GetPaintContext()
{
    if (!m_paintContext && m_bitmap) {
        auto context = std::make_unique<WinPaintContext>();
        // The context is stored only after it has accepted the bitmap, so a failure leaves the
        // cache empty and the next call tries again.
        if (!context->SetTarget(m_bitmap.get())) return nullptr;
        m_paintContext = std::move(context);
        UpdatePaintContextTransform();
    }
    return m_paintContext.get();
}

void CLayer::DropPaintContext()
{
    m_paintContext.reset();
}

void CLayer::UpdatePaintContextTransform()
{
    if (!m_paintContext) return;
    const CPoint topLeft = GetTopLeft();
    // With the layer at (30, 40), document point (35, 42) lands on bitmap pixel (5, 2).
    // GetPaintContext does not redo this for a cached context, so a change of the layer's place
    // calls for this method.
    m_paintContext->SetTransform(O2DLtTranslate(-topLeft.x, -topLeft.y));
}

// --- Effects ---

CRect CLayer::GetEffectsBounds() const
{
    // With the default origin a left edge of 10 becomes 1034; effects reaching 5 pixels further
    // make it 1029, which converts back to 5.
    return FromEffectsCoordinates(m_effects.GetVisibleArea(ToEffectsCoordinates(GetBounds())));
}

CLayerEffects* CLayer::OpenLayerEffects()
{
    DropEffectsComposition(*this);
    m_effects.Open(ToEffectsCoordinates(GetContentBounds(LayerPlane::Pixels, false)), GetTopLeft() + m_FXOrigin);
    return &m_effects;
}

CRect CLayer::InvalidateEffects(const CRect* changed)
{
    // The composition is dropped even when no effect is enabled. Below, null stands for the whole
    // layer, while an empty rectangle means that nothing changed.
    DropEffectsComposition(*this);
    if (!m_effects.IsAnyEnabled()) return CRect();
    const CRect bounds = ToEffectsCoordinates(GetBounds());
    if (!changed) return FromEffectsCoordinates(m_effects.InvalidateInput(bounds));
    if (changed->IsRectEmpty()) return CRect();
    return FromEffectsCoordinates(m_effects.InvalidateInputRect(ToEffectsCoordinates(*changed), bounds));
}

// --- Mesh, mask, height map, vector mask ---

void CLayer::SetMesh(const CMesh* mesh)
{
    m_Mesh.reset(mesh ? mesh->Clone() : nullptr); // keeps the mesh's class
}

bool CLayer::SetMask(std::unique_ptr<CRegion> mask)
{
    m_Mask = std::move(mask);
    m_MaskEnabled = m_Mask != nullptr;
    return m_MaskEnabled;
}

std::unique_ptr<CRegion> CLayer::DetachMask()
{
    m_MaskEnabled = false;
    return std::move(m_Mask);
}

void CLayer::DeleteMask()
{
    DetachMask();
}

void CLayer::SetHeightMap(std::unique_ptr<CRegion> heightMap)
{
    m_HeightMap = std::move(heightMap);
    m_HeightMapEnabled = m_HeightMap != nullptr;
}

std::unique_ptr<CRegion> CLayer::DetachHeightMap()
{
    m_HeightMapEnabled = false;
    return std::move(m_HeightMap);
}

void CLayer::DeleteHeightMap()
{
    DetachHeightMap();
}

// Unlike SetMask, this does not switch the mask on for a new path: the enabled flag keeps its
// value unless the path is taken away.
void CLayer::SetPath(std::unique_ptr<CPath> path)
{
    m_Path = std::move(path);
    if (m_Path) m_Path->SetParent(this);
    m_vectorMaskRegion.reset();
    if (!m_Path) m_VectorMaskEnabled = false;
    InvalidateEffects();
}

void CLayer::OnPathChanged()
{
    m_vectorMaskRegion.reset();
}

std::unique_ptr<CPath> CLayer::DetachPath()
{
    m_vectorMaskRegion.reset();
    m_VectorMaskEnabled = false;
    // The path lives on with the caller, so it must not go on naming this layer as its parent.
    if (m_Path) m_Path->SetParent(nullptr);
    return std::move(m_Path);
}

void CLayer::DeleteVectorMask()
{
    m_Path.reset();
    m_vectorMaskRegion.reset();
    m_VectorMaskEnabled = false;
}

// Builds the region on the first request and keeps it until SetPath, OnPathChanged, DetachPath or
// DeleteVectorMask drops it. Code that edits the path in place therefore has to see that
// OnPathChanged is called.
CRegion* CLayer::GetVectorMaskRegion()
{
    if (m_vectorMaskRegion) return m_vectorMaskRegion.get();
    ILayerDocument* document = GetDocument();
    if (!document || !m_Path) return nullptr;
    const BYTE defaultValue = m_VectorMaskDefaultState ? 255 : 0;
    const int bits = document->GetBitsPerChannel();
    if (m_Path->HasItems()) {
        m_vectorMaskRegion = m_Path->CreateRegion(true, 0, bits, 0);
        if (m_vectorMaskRegion) m_vectorMaskRegion->SetDefaultValue(defaultValue);
    } else {
        // An empty path has no shape to rasterise, so a single pixel is enough: the region's
        // default value, 255 or 0, stands for the points outside it.
        auto region = std::make_unique<CRegion>(8);
        if (!region->Create(CRect(0, 0, 1, 1), defaultValue, bits)) return nullptr;
        region->SetDefaultValue(defaultValue);
        m_vectorMaskRegion = std::move(region);
    }
    return m_vectorMaskRegion.get();
}

CRect CLayer::GetPlaneBounds(int plane) const
{
    switch (plane) {
    case LayerPlane::Mask: return m_Mask ? m_Mask->GetBounds() : CRect();
    case LayerPlane::HeightMap: return m_HeightMap ? m_HeightMap->GetBounds() : CRect();
    default: return GetBounds();
    }
}

CLayer* ReadLayer(CArchive& ar)
{
    // The cast itself checks nothing and relies on the class given to ReadObject.
    return static_cast<CLayer*>(ar.ReadObject(RUNTIME_CLASS(CLayer)));
}

#pragma once
// CLayer: one layer of a document: a raster bitmap placed in document space by a translation,
// with its name, blend mode, opacity, state flags, a unique id, an optional pixel mask,
// height map, vector mask and mesh, layer effects, blend ranges and a link group. Every layer
// kind derives from it.
//
// Layer coordinates are document coordinates minus the layer's top-left (the top-left of its
// bounds, where bitmap pixel (0, 0) lies); effects coordinates are document coordinates plus
// the effects origin (FXOrigin).
//
// The class is spread over files by purpose: Layer.cpp (fields, copying, small operations),
// LayerProperties.cpp (property list), LayerPixels.cpp and LayerConvert.cpp (bitmaps, fills,
// conversions), LayerArchive.cpp (archive record), LayerGeometry.cpp (content bounds, moving,
// transforming, resizing, cropping).
#include "platform/raster/BlendRanges.h"
#include "src/util/drawobject/DrawObject.h"
#include "src/effects/TavrinLayerEffects.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/document/vector/PathOwner.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CCompositeLayer;
class CMesh;
class CPath;
class CRegion;
class CVisitor;
class ILayerDocument;
class WinPaintContext;

// Bits of a layer's State.
namespace LayerState {
enum : DWORD {
    Visible = 0x1,
    LockTransparency = 0x2, // painting keeps alpha
    Linked = 0x4,
    Transparent = 0x8, // the bitmap's alpha counts; clear: an opaque layer
    LockPixels = 0x10,
    LockPosition = 0x20,
    LockAll = 0x40, // implies the three locks above
};
} // namespace LayerState

// The planes of a layer that operations name.
namespace LayerPlane {
enum : int { Pixels = -1, Mask = -2, HeightMap = -3, FilterMask = -4 };
} // namespace LayerPlane

// Document colour modes.
namespace ColourMode {
enum : int { RGB = 0, CMYK = 1, HSV = 2, Greyscale = 3, HSB = 4 };
} // namespace ColourMode

class CLayer : public CDrawObject, public CPathOwner {
    DECLARE_SERIAL(CLayer)
public:
    static constexpr int kSchema = 28;
    // A dirty rectangle that marks everything.
    static constexpr CRect kEverything{-16000, -16000, 16000, 16000};
    static constexpr CPoint kDefaultFXOrigin{1024, 1024};
    static constexpr int kNoLinkGroup = -1;

    CLayer();
    // Starts empty, takes the other layer's transform and effects origin, then CopyFrom.
    CLayer(const CLayer& other);
    CLayer& operator=(const CLayer&) = delete;
    ~CLayer() override;

    // A new layer of this layer's class holding a copy of it (same Id until RenewGuid).
    CLayer* Duplicate() const { return static_cast<CLayer*>(CDrawObject::Duplicate()); }

    // --- Drawing-object part ---
    void Serialize(CArchive& ar) override;
    // A layer is assigned through CopyFrom.
    void Assign(const CDrawObject& other) override;
    // (0, 0)-(width, height).
    CRect GetLocalRect() const override;
    // The content bounds without effects as a quadrilateral; false when they are empty.
    bool GetQuad(O2DDblQuad& quad) const override;
    void Offset(CPoint distance) override;
    bool Transform(const O2DLtBase& transform, bool parentSpace) override;
    // Layers do not clone themselves: Duplicate makes a new object of the class and assigns it.
    CDrawObject* Clone() const override { return nullptr; }
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // --- Operations layer kinds override ---
    // Copies the other layer's state (not its parent group, attachment or TrimToContent).
    virtual CLayer& CopyFrom(const CLayer& other);
    virtual CCompositeLayer* AsGroup() { return nullptr; }
    virtual const CCompositeLayer* AsGroup() const { return nullptr; }
    virtual bool IsGroup() const { return false; }
    // The bounds grown by what the effects draw around them.
    virtual CRect GetEffectsBounds() const;
    // Bytes of the bitmap, the mask and the effects.
    virtual std::int64_t GetMemoryUsage() const;
    // Document rectangle around the pixels of a plane that are not fully transparent
    // (Pixels: cached), grown by the effects when asked.
    virtual CRect GetContentBounds(int plane = LayerPlane::Pixels, bool withEffects = false) const;
    // Brings the cached content bounds up to date with the dirty rectangles.
    virtual void RecalcContentBounds() const;
    // Pixels: the bitmap; Mask, HeightMap: that region's bitmap; otherwise null.
    virtual LockedBitmap* GetBitmap(int plane = LayerPlane::Pixels) const;
    // Hands the vector-mask path to the caller; the vector mask is switched off.
    virtual std::unique_ptr<CPath> DetachPath();
    virtual bool ConvertFormat(int colourMode, int bitsPerChannel);
    virtual bool Resize(CSize size, bool scale, CPoint place, CPoint source, COLORREF background);
    virtual void Crop(const CRect& rect, bool cut);
    virtual bool IsTextLayer() const { return false; }
    virtual bool IsVectorLayer() const { return false; }
    virtual bool IsAdjustmentLayer() const { return false; }
    virtual bool IsFilterLayer() const { return false; }
    virtual bool IsRasterLayer() const { return true; }
    // Visits the children (for a group) in order, then this layer; the first non-zero answer
    // ends the walk and is returned.
    virtual int Accept(CVisitor& visitor);
    // The "Bitmap" entry of the property list; kinds without pixels store something else.
    virtual bool GetBitmapProperties(IClassProperty& list) const;
    virtual bool SetBitmapProperties(IClassProperty& list);

    // --- Path owner: the vector-mask path ---
    CPath* GetPath() override { return m_Path.get(); }
    const CPath* GetPath() const override { return m_Path.get(); }
    // Replaces the path (this layer becomes its parent), drops the vector-mask region, switches
    // the vector mask off when no path remains and invalidates the effects.
    void SetPath(std::unique_ptr<CPath> path) override;
    // Drops the vector-mask region so that the next request rebuilds it.
    void OnPathChanged() override;

    // --- Fields ---
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int GetBlendMode() const { return m_BlendMode; }
    // Answers the previous mode.
    int SetBlendMode(int mode);
    bool GetBlendOption() const { return m_BlendOption; }
    void SetBlendOption(bool option) { m_BlendOption = option; }
    CSize GetSize() const { return m_Size; }
    int GetOpacity() const { return m_Opacity; }
    // Answers the previous opacity; a value above 100 is ignored.
    int SetOpacity(unsigned percent);
    DWORD GetState() const { return m_State; }
    void SetState(DWORD state) { m_State = state; }
    // Sets or clears bit number n of the state.
    void SetStateFlag(int bit, bool on);
    // The visible bit; with includeParents every enclosing group must be visible too.
    bool IsVisible(bool includeParents = false) const;
    bool IsTransparent() const { return (m_State & LayerState::Transparent) != 0; }
    bool IsTransparencyLocked() const { return (m_State & (LayerState::LockTransparency | LayerState::LockAll)) != 0; }
    bool ArePixelsLocked() const { return (m_State & (LayerState::LockPixels | LayerState::LockAll)) != 0; }
    bool IsPositionLocked() const { return (m_State & (LayerState::LockPosition | LayerState::LockAll)) != 0; }
    bool IsLockedAll() const { return (m_State & LayerState::LockAll) != 0; }
    const GUID& GetId() const { return m_Id; }
    // Gives the layer an id from elsewhere (the quick-mask overlay takes its document's).
    void SetId(const GUID& id) { m_Id = id; }
    // A new id for this layer and, depth first, for every child (unless withChildren is off).
    void RenewGuid(bool withChildren = true);
    bool GetClipToLayerBelow() const { return m_ClipToLayerBelow; }
    void SetClipToLayerBelow(bool clip) { m_ClipToLayerBelow = clip; }
    bool IsExpanded() const { return m_Expanded; }
    void SetExpanded(bool expanded) { m_Expanded = expanded; }
    bool GetTrimToContent() const { return m_TrimToContent; }
    void SetTrimToContent(bool trim) { m_TrimToContent = trim; }
    bool GetEffectsEnabled() const { return m_EffectsEnabled; }
    void SetEffectsEnabled(bool enabled) { m_EffectsEnabled = enabled; }
    CPoint GetFXOrigin() const { return m_FXOrigin; }
    void SetFXOrigin(CPoint origin) { m_FXOrigin = origin; }
    const CBlendRanges& GetBlendRanges() const { return m_BlendRanges; }
    void SetBlendRanges(const CBlendRanges& ranges) { m_BlendRanges = ranges; }
    CLayer* GetAttachment() const { return m_attachment; }
    int GetAttachmentPlane() const { return m_attachmentPlane; }
    void SetAttachment(CLayer* attachment, int plane = LayerPlane::Pixels);
    std::recursive_mutex& GetMutex() const { return m_mutex; }

    // --- Link groups ---
    int GetLinkGroup() const { return m_Group; }
    void SetLinkGroup(int group) { m_Group = group; }
    // Takes the next program-wide link group number for this layer and answers it.
    int NewLinkGroup();
    // Makes sure later link groups lie above a group read from a file.
    static void NoteLoadedLinkGroup(int group);

    // --- Document and groups ---
    void SetDocument(ILayerDocument* document) { m_document = document; }
    // The document of the outermost enclosing layer (this layer's own at top level).
    ILayerDocument* GetDocument() const;
    CCompositeLayer* GetParentGroup() const { return m_parentGroup; }
    void SetParentGroup(CCompositeLayer* group) { m_parentGroup = group; }
    // The topmost enclosing group, or null at top level.
    CCompositeLayer* GetOutermostGroup() const;
    bool IsInGroup(const CCompositeLayer* group) const;
    // True when the layer is a child of this one at any depth.
    bool ContainsLayer(const CLayer* layer) const;
    CCompositeLayer* GetChildren() const { return const_cast<CLayer*>(this)->AsGroup(); }
    // The layer directly above in the same list, through the document; null without one.
    CLayer* GetNextLayer() const;
    // Not clipped itself, with the layer directly above clipped to it.
    bool IsClippingBase() const;
    // The first layer below that is not clipped to the layer below it, or null.
    CLayer* GetClippingBase() const;

    // --- Channels rendering writes (0 red, 1 green, 2 blue) ---
    void SetColourChannelActive(int index, bool active);
    bool IsColourChannelActive(int index) const { return index >= 0 && index < 3 && m_channelActive[index]; }
    // Bit 1 red, 2 green, 4 blue.
    int GetColourChannelMask() const;

    // The cached paint context over the bitmap, in document coordinates; null without a bitmap.
    WinPaintContext* GetPaintContext();

    // --- Effects ---
    CTavrinLayerEffects& GetLayerEffects() { return m_effects; }
    const CTavrinLayerEffects& GetLayerEffects() const { return m_effects; }
    bool IsAnyEffectEnabled() const { return m_effects.IsAnyEnabled(); }
    // Opens the effects over the content bounds (in effects coordinates) and answers them.
    CLayerEffects* OpenLayerEffects();
    void CloseLayerEffects() { m_effects.Close(); }
    // The document rectangle whose effect output changes when the changed rectangle (all of
    // the layer when null) does; empty when no effect is enabled.
    CRect InvalidateEffects(const CRect* changed = nullptr);
    CRect ToEffectsCoordinates(const CRect& rect) const { return rect + m_FXOrigin; }
    CRect FromEffectsCoordinates(const CRect& rect) const { return rect - m_FXOrigin; }
    // Cache mode 2 (or 0).
    void EnableIndividualEffectCaching();
    void DisableIndividualEffectCaching();

    // --- Rendering (LayerRender.cpp, LayerRenderClipping.cpp, LayerRenderEffects.cpp) ---
    // Each composites this layer into a target layer's bitmap with the layer's opacity, blend
    // mode, masks, blend ranges, clipping group and effects, and does nothing when this layer
    // or the target has no bitmap. Transforms map the target's document coordinates to this
    // layer's.
    // Within a document rectangle, without a transform; layer kinds may use the source point.
    virtual void RenderRectInto(int x, int y, int width, int height, CLayer& target, int sourceX, int sourceY);
    // RenderRectInto over the target's bounds, from the top-left of the effects bounds.
    virtual void RenderIntoLayer(CLayer& target);
    virtual void RenderInto(CLayer& target, const O2DLtBase& transform, bool withAttachment);
    // Into a region's mask bitmap, through a temporary layer that shares it.
    virtual void RenderRectIntoRegion(int x, int y, int width, int height, CRegion& region, int sourceX, int sourceY);
    virtual void RenderIntoRegion(CRegion& region, const O2DLtBase& transform);
    // Into a copy of the target, which is then blended back over the target inside the region.
    virtual void RenderIntoInsideRegion(CLayer& target, const CRegion& region);
    // The pixels as they stand (full opacity, Normal, no masks), then the attachment.
    virtual void CopyInto(CLayer& target, const O2DLtBase& transform);
    // The layer as it will look once the attachment (a stroke in progress) is applied.
    virtual void RenderWithAttachmentInto(CLayer& target, const O2DLtBase& transform, bool flag);
    // A transparent layer of the size in this layer's format with its blending settings and
    // empty planes for its enabled masks; null for a format layers cannot hold.
    std::unique_ptr<CLayer> MakeRenderLayer(CSize size) const;
    // Resamples the source's pixels (and, with masks, the mask planes both layers have) into
    // this layer's through the offset transform of the pair.
    bool CopyPlanesFrom(const CLayer& source, const O2DLtBase& transform, bool withMasks);
    // Renders the visible layers clipped to this one into the target, its alpha locked;
    // answers the first layer above that is not clipped, or null.
    CLayer* RenderClippedLayersInto(CLayer& target, const O2DLtBase& transform);

    // --- Content bounds ---
    void InvalidateContentBounds() { AddDirtyRect(kEverything); }
    void AddDirtyRect(const CRect& rect) { m_dirtyRects.push_back(rect); }

    // --- Mesh ---
    const CMesh* GetMesh() const { return m_Mesh.get(); }
    // Stores a copy of the mesh, or none.
    void SetMesh(const CMesh* mesh);

    // --- Mask ---
    CRegion* GetMask() const { return m_Mask.get(); }
    // Takes the mask (or none); the mask is enabled when there is one. Answers that.
    bool SetMask(std::unique_ptr<CRegion> mask);
    std::unique_ptr<CRegion> DetachMask();
    void DeleteMask();
    bool IsMaskEnabled() const { return m_MaskEnabled; }
    void SetMaskEnabled(bool enabled) { m_MaskEnabled = enabled; }
    bool IsMaskLinked() const { return m_MaskLinked; }
    void SetMaskLinked(bool linked) { m_MaskLinked = linked; }
    bool GetInvertMaskWhenBlending() const { return m_InvertMaskWhenBlending; }
    void SetInvertMaskWhenBlending(bool invert) { m_InvertMaskWhenBlending = invert; }

    // --- Height map ---
    CRegion* GetHeightMap() const { return m_HeightMap.get(); }
    void SetHeightMap(std::unique_ptr<CRegion> heightMap);
    std::unique_ptr<CRegion> DetachHeightMap();
    void DeleteHeightMap();
    bool IsHeightMapEnabled() const { return m_HeightMapEnabled; }
    void SetHeightMapEnabled(bool enabled) { m_HeightMapEnabled = enabled; }
    bool IsHeightMapLinked() const { return m_HeightMapLinked; }
    void SetHeightMapLinked(bool linked) { m_HeightMapLinked = linked; }

    // --- Vector mask ---
    bool IsVectorMaskEnabled() const { return m_VectorMaskEnabled; }
    void SetVectorMaskEnabled(bool enabled) { m_VectorMaskEnabled = enabled; }
    bool IsVectorMaskLinked() const { return m_VectorMaskLinked; }
    void SetVectorMaskLinked(bool linked) { m_VectorMaskLinked = linked; }
    // True: the vector mask reveals where the path does not decide; false: it hides there.
    bool GetVectorMaskDefaultState() const { return m_VectorMaskDefaultState; }
    void SetVectorMaskDefaultState(bool reveal) { m_VectorMaskDefaultState = reveal; }
    void DeleteVectorMask();
    // The path rasterised at the document's depth, cached; null without document or path.
    CRegion* GetVectorMaskRegion();
    // Mask or HeightMap: that region's bounds (empty when absent); otherwise GetBounds.
    CRect GetPlaneBounds(int plane) const;

    // --- Pixels (LayerPixels.cpp, LayerConvert.cpp) ---
    // Colour mode 0 gives colour order 1 (blue first), 3 gives 5 (grey and alpha); anything
    // else gives 6, which no conversion accepts.
    static int ColourModeToColourOrder(int colourMode);
    // An empty bitmap of the class layers use for the format: a LockedLTB for 8-bit
    // blue-first colour, a CMemoryBitmap otherwise.
    static Kernel::CPtr<LockedBitmap> NewLayerBitmap(int colourOrder, int bitsPerChannel);
    // A new bitmap of the same size in the colour order (1 or 5) and depth (8 or 16), the
    // pixels converted; null when the pair has no conversion or the format would not change.
    static Kernel::CPtr<LockedBitmap> ConvertBitmapFormat(const LockedBitmap* bitmap, int colourOrder,
                                                          int bitsPerChannel);

    // Each replaces the bitmap, sets Size from it and sets or clears the transparent flag.
    bool CreateBitmap(CSize size, int colourMode, int bitsPerChannel, bool transparent);
    // All-zero pixels of the rectangle's size; the layer moves to the rectangle's top-left.
    bool CreateBitmapForRect(const CRect& rect, int bitsPerPixel, int colourOrder);
    bool SetBitmap(LockedBitmap* bitmap, bool transparent);
    // SetBitmap, then a canvas of the given size at the document origin with the bitmap at
    // the place, white around.
    bool SetBitmapOnCanvas(CSize canvas, CPoint place, LockedBitmap* bitmap, bool transparent);
    // A LockedLTB copy of the bitmap; transparent when the copy has transparency.
    bool SetBitmapCopy(const LockedBitmap* bitmap);
    // A new plain layer holding a copy of a document rectangle of this layer, at the same place.
    std::unique_ptr<CLayer> CopyRectToNewLayer(const CRect& rect) const;
    // A new plain layer sharing one plane's bitmap: Pixels at the layer's place with its
    // transparent flag, Mask or HeightMap at the region's place and opaque; null when absent.
    // A filter layer also answers FilterMask with the mask of that group.
    virtual std::unique_ptr<CLayer> CreatePlaneLayer(int plane, int filterMaskIndex) const;
    // A new plain opaque layer sharing the region's bitmap at its place; null without a bitmap.
    static std::unique_ptr<CLayer> CreateRegionLayer(const CRegion& region);

    // Gives the bitmap away (with its reference); the layer keeps none.
    Kernel::CPtr<LockedBitmap> DetachBitmap();
    // Swaps one plane's bitmap and answers the old one; null for an absent plane.
    Kernel::CPtr<LockedBitmap> ReplaceBitmap(LockedBitmap* bitmap, int plane);
    int GetBitsPerPixel() const;
    int GetColourOrder() const;
    // The pixel at a document point as 0xAABBGGRR; 0 outside the bitmap.
    DWORD GetPixelAt(CPoint point) const;

    // Fills with the colour (0x00BBGGRR) at percent opacity, through a region when one is
    // given, on the channels of the mask (bit 1 red, 2 green, 4 blue; in CMYK bit 1 cyan,
    // 2 magenta, 4 yellow, 8 black; 7, or all four inks, is every channel). On a transparent
    // layer with all channels a region erases the pixels under it instead.
    void FillColour(COLORREF colour, int percent, const CRegion* region, int channels);
    // Squares of the size in two opaque colours: colour 1 where the square indexes of
    // (x + origin.x, y + origin.y) sum to an even number.
    void FillChequerboard(COLORREF first, COLORREF second, int squareSize, CPoint origin);
    // Copies source pixels at the source point (document) into this layer at the document
    // rectangle; answers the bitmap written, or null.
    LockedBitmap* CopyRectFromLayer(int x, int y, int width, int height, const CLayer& source, int sourceX,
                                    int sourceY);
    LockedBitmap* CopyRectFrom(const CRect& rect, const CLayer& source, CPoint sourcePoint);
    bool CopyChannelFrom(int channel, const CLayer& source, int sourceChannel);
    // Multiplies the alpha by the mask (its default value outside its bitmap) and removes it.
    void ApplyMask();

    // Moves the pixels under the old selection to the new selection through the transform
    // (document space); what is left behind becomes transparent white (opaque white on an
    // opaque layer).
    void TransformSelectedPixels(const CRegion& oldSelection, const CRegion& newSelection, const O2DLtBase& transform);

protected:
    // The lock of work that several render threads may start at once on this layer.
    std::recursive_mutex& GetLayerMutex() const { return m_mutex; }

private:
    void RenderWithEffectsInto(CLayer& target);
    void RenderTransformedWithEffectsInto(CLayer& target, const O2DLtBase& transform);
    // Fills canvas, made over the document area, with the effects and this layer's pixels
    // (or its clipping group's) as the effects lay them down; false for a pixel format the
    // effects do not draw.
    bool ComposeWithEffects(const CRect& area, CLayer& canvas);
    void RenderClippingGroupInto(CLayer& target, const O2DLtBase& transform);
    // Installs a bitmap (shared), drops the paint context and marks the content dirty.
    void InstallBitmap(LockedBitmap* bitmap);
    void DropPaintContext();
    // The translation from document to layer coordinates for the paint context.
    void UpdatePaintContextTransform();
    void ReadLegacyEffects(CArchive& ar);
    void StoreRecord(CArchive& ar);
    void LoadRecord(CArchive& ar);
    // Whether the size, place (the vector mask's too) and effects origin read from a file are
    // ones a layer can have.
    bool HasStoredGeometry() const;
    void ReadObjectProperties(IClassProperty& list);
    // The layer's part of the pixels a resampling transform produces; false on failure.
    bool TransformPixels(const O2DLtBase& transform, CPoint& moved);
    bool ResizeCanvas(CSize size, CPoint place, CPoint source, COLORREF background);

    std::string m_Name;
    int m_BlendMode = 0;
    bool m_BlendOption = false;
    CSize m_Size;
    int m_Opacity = 100;
    DWORD m_State = LayerState::Visible;
    GUID m_Id;
    bool m_ClipToLayerBelow = false;
    Kernel::CPtr<LockedBitmap> m_bitmap;
    std::unique_ptr<WinPaintContext> m_paintContext;
    std::unique_ptr<CRegion> m_Mask;
    bool m_MaskEnabled = false;
    bool m_MaskLinked = true;
    bool m_InvertMaskWhenBlending = false;
    std::unique_ptr<CPath> m_Path;
    bool m_VectorMaskEnabled = false;
    bool m_VectorMaskLinked = true;
    bool m_VectorMaskDefaultState = false;
    std::unique_ptr<CRegion> m_vectorMaskRegion;
    std::unique_ptr<CRegion> m_HeightMap;
    bool m_HeightMapEnabled = false;
    bool m_HeightMapLinked = true;
    ILayerDocument* m_document = nullptr;
    CCompositeLayer* m_parentGroup = nullptr;
    CTavrinLayerEffects m_effects{this};
    bool m_EffectsEnabled = true;
    std::unique_ptr<CMesh> m_Mesh;
    mutable CRect m_contentBounds;
    mutable std::vector<CRect> m_dirtyRects{kEverything};
    CPoint m_FXOrigin = kDefaultFXOrigin;
    CBlendRanges m_BlendRanges;
    CLayer* m_attachment = nullptr;
    int m_attachmentPlane = LayerPlane::Pixels;
    bool m_Expanded = false;
    bool m_channelActive[3] = {true, true, true};
    bool m_TrimToContent = true;
    mutable std::recursive_mutex m_mutex;
    int m_Group = kNoLinkGroup;
};

// Reads a layer from an archive; the archive refuses any other class.
CLayer* ReadLayer(CArchive& ar);

#pragma once
// CTavrinDoc: one open picture: canvas size, resolution, colour mode and bit depth, the
// layer tree, the pixel selection, the selected layers, the stored selection channels, the
// document paths and the animation frames, with the current layer, edit target and channel
// set that commands and tools act on, the edit bracket and the view-update hints.
//
// The class is spread over files by purpose: TavrinDoc.cpp (members, canvas, bracket and
// hints, selection region), TavrinDocLayers.cpp (layer lists and order), TavrinDocChannels.cpp
// (stored channels, colour channels, edit target), TavrinDocPaths.cpp, TavrinDocFrames.cpp,
// TavrinDocEditing.cpp (trimming, expanding, whole-document transforms, solo visibility) and
// TavrinDocFileLayer.cpp (files added as layers), TavrinDocSerialize.cpp (the older
// format's document body).
#include "platform/afx/Document.h"
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/Selection.h"
#include "src/document/frames/FrameDocument.h"
#include "src/document/guides/Guides.h"
#include "src/document/layer/LayerDocument.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CTextEngineEventRouter;
namespace Prosel {
class CRoot;
}

class CCompositeLayer;
class CFrame;
class CFrameSelection;
class CLayer;
class CPathObject;
class CPathOwner;
class CPath;
class CRegion;
class CSelectionChannel;
class CVisitor;
class IDocumentCommandStack;
class LockedBitmap;
class O2DLtBase;
class O2DLtGeneral;
class O2DOutline;
class WinPaintContext;

class CTavrinDoc : public CDocument, public ILayerDocument, public IFrameDocument {
    DECLARE_SERIAL(CTavrinDoc)
public:
    static constexpr int kDefaultSize = 400;
    static constexpr double kDefaultResolution = 96.0;
    static constexpr int kDefaultBitsPerChannel = 8;
    // Kinds of the bottom layer a new document gets.
    enum Background { WhiteBackground = 0, ColourBackground = 1, TransparentBackground = 2 };
    // Stored selection channels have ids from here on; lower numbers are colour channels.
    static constexpr int kFirstChannelId = 1000;
    static constexpr int kAllColourChannels = -1;
    // The pixel type of colour modes that have none.
    static constexpr int kUnknownPixelType = 0x400;

    CTavrinDoc();
    ~CTavrinDoc() override;

    // --- Canvas ---
    int GetWidth() const { return m_size.cx; }
    int GetHeight() const { return m_size.cy; }
    CSize GetSize() const { return m_size; }
    CSize GetCanvasSize() const override { return m_size; }
    // The guides take the new canvas as their extent.
    void SetSize(CSize size);
    CRect GetCanvasRect() const { return CRect(0, 0, m_size.cx, m_size.cy); }
    double GetResolution() const override { return m_resolution; }
    // The text engine's root of the text layers' flows, with the document's event router.
    Prosel::CRoot* GetTextRoot() const override;
    // A plain text layer of an older file as a text layer; other layers as they are.
    std::unique_ptr<CLayer> ConvertOldTextLayer(std::unique_ptr<CLayer> layer);
    void SetResolution(double pixelsPerInch) { m_resolution = pixelsPerInch; }
    int GetColourMode() const override { return m_colourMode; }
    void SetColourMode(int mode) { m_colourMode = mode; }
    int GetBitsPerChannel() const override { return m_bitsPerChannel; }
    void SetBitsPerChannel(int bits) { m_bitsPerChannel = bits; }
    int GetBackground() const { return m_background; }
    void SetBackground(int kind) { m_background = kind; }
    // The kernel's pixel type for the colour mode and depth; kUnknownPixelType for HSV and HSB.
    int GetPixelType() const;
    const GUID& GetDocumentId() const { return m_documentId; }
    // The document with that id among those that exist now, or null: how a layer that names
    // another document as its source finds it.
    static CTavrinDoc* FindLiveDocument(const GUID& id);

    bool IsAnimated() const { return m_animated; }
    void SetAnimated(bool animated) { m_animated = animated; }
    int GetLoopCount() const { return m_loopCount; }
    void SetLoopCount(int count) { m_loopCount = count; }
    // Set: the animation repeats endlessly whatever the loop count says.
    bool IsLoopForever() const { return m_loopForever; }
    void SetLoopForever(bool on) { m_loopForever = on; }
    // The document came from, or is saved in, the native format.
    bool IsNativeFormat() const { return m_nativeFormat; }
    void SetNativeFormat(bool native) { m_nativeFormat = native; }
    // Native saves write a flattened composite (and allow the single-layer shortcut).
    bool GetWriteFlattened() const { return m_writeFlattened; }
    void SetWriteFlattened(bool write) { m_writeFlattened = write; }
    // The file a document opened from another format came from, saved back into until a
    // native save: the import filter, the file, its pixel layout and what the format can hold.
    struct SourceFormat {
        GUID filterGuid;
        std::filesystem::path path;
        int bitsPerPixel = 0;
        int colourOrder = 0;
        bool lossless = true;   // the format can hold the whole document (it has an export filter)
        bool rawImport = false; // read by the camera raw import filter: never saved back
    };
    SourceFormat& GetSourceFormat() { return m_sourceFormat; }
    const SourceFormat& GetSourceFormat() const { return m_sourceFormat; }
    // The value scripts stamp on every open document to mark their session's documents.
    DWORD GetAutomationLock() const { return m_automationLock; }
    void SetAutomationLock(DWORD lock) { m_automationLock = lock; }
    // The question asked when a document linked to an automation client is saved elsewhere.
    const std::string& GetUpdateSourcePrompt() const { return m_updateSourcePrompt; }
    void SetUpdateSourcePrompt(std::string prompt) { m_updateSourcePrompt = std::move(prompt); }

    // --- Layers (index 0 is the bottom) ---
    int GetLayerCount() const { return int(m_layers.size()); }
    CLayer* GetLayer(int index) const override;
    CLayer* GetBottomLayer() const { return GetLayer(0); }
    CLayer* GetTopLayer() const { return GetLayer(GetLayerCount() - 1); }
    // The quick-mask layer first, then depth first from the bottom; null for the zero id.
    CLayer* FindLayerById(const GUID& id) const override;
    // Depth first from the bottom, names compared exactly.
    CLayer* FindLayerByName(const std::string& name) const;
    // The next layer downwards in stacking order: a group's topmost child, else the layer
    // below in its list, else the layer below its enclosing groups; null at the bottom.
    CLayer* GetLayerBelow(const CLayer* layer) const;
    // Down through groups into their bottom child; the bottom of the list reached.
    CLayer* GetBottomMostLayer(CLayer* layer) const;
    // The bottom top-level layer when it is opaque and not a group.
    bool IsBackgroundLayer(const CLayer* layer) const;
    // Appends at the top of the top-level list and gives the layer this document.
    void AddLayer(std::unique_ptr<CLayer> layer, bool makeCurrent);
    // Inserts directly above the reference layer: into the group when one is given, else into
    // the reference layer's group, else into the top-level list (at the bottom without a
    // reference in it).
    void InsertLayer(std::unique_ptr<CLayer> layer, CCompositeLayer* group, const CLayer* reference,
                     bool makeCurrent);
    // Takes the layer out of its list and hands it to the caller; null when it is not there.
    // When it was current, chooseNewCurrent makes the layer below it, else the one above, else
    // its group current; otherwise no layer is current.
    std::unique_ptr<CLayer> RemoveLayer(CLayer* layer, bool chooseNewCurrent);
    CLayer* GetCurrentLayer() const { return m_currentLayer; }
    // The quick-mask layer while quick-mask mode is on, else the current layer.
    CLayer* GetActiveLayer() const;
    CSelection& GetSelectedLayers() { return m_selectedLayers; }
    const CSelection& GetSelectedLayers() const { return m_selectedLayers; }
    // The preview layer of a tool or dialog; unless the edit target is a stored channel it is
    // attached to the active layer for the current edit target.
    void SetTempLayer(CLayer* layer);
    CLayer* GetTempLayer() const { return m_tempLayer; }
    // The text-creation layer (when there is one), then every top-level layer from the bottom;
    // a non-zero answer ends the walk.
    void AcceptVisitor(CVisitor& visitor);
    // Quick-mask mode: on while the document holds a quick-mask layer (which it owns). The
    // layer takes the document id.
    void SetQuickMaskLayer(std::unique_ptr<CLayer> layer);
    // How the quick-mask overlay shows the selection: its colour (0x00BBGGRR), its opacity in
    // percent, and whether the colour marks the unselected areas instead of the selected ones.
    struct QuickMaskLook {
        COLORREF colour = 0x0000FF;
        int opacity = 50;
        bool markUnselected = false;
    };
    // Switches quick-mask (paint to select) mode. On: the selection becomes the mask of a
    // colour overlay over the canvas, the document gets a new empty selection and painting
    // goes to the overlay's mask. Off: the mask, cropped, is the selection again, the overlay
    // is deleted and painting goes to the layer pixels. The overlay is an adjustment layer
    // painting a solid colour through its mask. Always true.
    bool SetQuickMask(bool on, const QuickMaskLook& look);
    // Gives the quick-mask overlay, when there is one, the look.
    void SetQuickMaskLook(const QuickMaskLook& look);
    bool IsQuickMask() const { return m_quickMaskLayer != nullptr; }
    CLayer* GetQuickMaskLayer() const { return m_quickMaskLayer.get(); }

    // --- Layer order and editing helpers ---
    CLayer* GetPrevLayer(const CLayer* layer) const override;
    CLayer* GetNextLayer(const CLayer* layer) const override;
    // The lowest or topmost of the layer's siblings; null when the layer is that one itself.
    CLayer* GetBottomSibling(const CLayer* layer) const;
    CLayer* GetTopSibling(const CLayer* layer) const;
    // The next layer upwards in stacking order.
    CLayer* GetLayerAbove(const CLayer* layer) const;
    // Visible top-level layers, or hidden layers all of whose groups are visible.
    void FindLayersByVisibility(std::vector<CLayer*>& found, bool visible);
    // The layers of the link group whose parent is not in it; nothing for a negative group.
    void FindLinkedLayers(int linkGroup, std::vector<CLayer*>& found);
    // The canvas and the bounds of every top-level layer.
    CRect GetLayersExtent() const;
    // Makes the layer (or none) current, adds it to the layer selection as the anchor, and
    // makes its vector mask the active path owner when it has one.
    void SetCurrentLayer(CLayer* layer);
    // Moves the layer's bounds to the point and, in an animation, its item in every frame that
    // shows it.
    void MoveLayerTo(CLayer& layer, CPoint topLeft);
    // Grows an opaque bottom layer to cover the canvas, the new area in the background colour
    // (the preferences' one for the layer's pixels). Throws CInvalidArgException without layers.
    void ExtendBackgroundToCanvas(COLORREF background);

    // --- Whole-document editing ---
    // Crops a raster layer (not a vector layer) that allows trimming to its content bounds,
    // keeping the content in place; only while the edit target is the layer's pixels. True
    // when the layer changed.
    bool TrimLayerToContent(CLayer& layer);
    // Trims every layer of the tree; true when any changed.
    bool TrimAllLayersToContent();
    // The rectangle of the edit target of the layer (pixels, mask, height map or the current
    // stored channel) does not cover the canvas.
    bool IsEditTargetSmallerThanCanvas(const CLayer& layer) const;
    // Grows the edit target to the union of its rectangle and the canvas: a raster layer's
    // pixels take the background colour in the new area, a region its default value. True
    // when something grew.
    bool ExpandEditTargetToCanvas(CLayer& layer, COLORREF background);
    // Transforms every layer, stored channel, path, frame position and the selection; with
    // resizeCanvas the canvas becomes the transformed canvas, moved to the origin. False when a
    // layer refuses, and then the document is as it was.
    bool TransformDocument(const O2DLtBase& transform, bool resizeCanvas);
    // Hides every other layer (outside the layer's groups and descendants) and remembers them;
    // the next call shows exactly those again. The hidden or shown layers are appended to
    // changed when given.
    void ToggleSoloVisibility(CLayer& layer, std::vector<CLayer*>* changed);
    // Forgets the layers the last solo toggle hid, without showing them.
    void ForgetSoloVisibility() { m_soloMemory.clear(); }
    // Reads the picture file into a new layer at least as large as the canvas, named after
    // the file, placed at the position and added as one undo step "New Layer". False, with
    // nothing changed, when the file cannot be read or the program offers no way to add it.
    bool AddFileAsLayer(const std::filesystem::path& path, CPoint position);

    // --- Document body of the older native format (TavrinDocSerialize.cpp) ---
    static constexpr int kBodySchema = 31;
    // Writes the body at schema 31 or reads one of any schema into an empty document: canvas,
    // animation, resolution, mode and depth, layers, layer selection, background, paths,
    // channels (renumbered from 1000), slices, frames and guides. The text-engine root, the
    // pattern manager, the image slice matrix and the image maps are stored as empty records
    // and the slices as null objects until the document holds them; a stored one that is not
    // empty is refused. Archive
    // errors raise the archive exception; a body without layers CInvalidArgException.
    void Serialize(CArchive& ar) override;

    // --- Stored selection channels and colour channels ---
    int GetChannelCount() const { return int(m_channels.size()); }
    // Throws CInvalidArgException for an index out of range.
    CSelectionChannel* GetChannel(int index) const;
    CSelectionChannel* FindChannelById(int id) const;
    // The last channel of that name.
    CSelectionChannel* FindChannelByName(const std::string& name) const;
    // Appends the channel; one without an id of its own (below 1000 or already used) gets
    // the free id, so ids stay unique.
    void AddChannel(std::unique_ptr<CSelectionChannel> channel);
    // Takes the channel out of the list and hands it to the caller; null when absent.
    std::unique_ptr<CSelectionChannel> RemoveChannel(const CSelectionChannel* channel);
    // The smallest id from 1000 on that no channel uses.
    int GetFreeChannelId() const;
    // Gives the channels the ids 1000, 1001, … in list order; readers call it after loading.
    void RenumberChannels();
    int GetCurrentChannelId() const { return m_currentChannelId; }
    void SetCurrentChannelId(int id) { m_currentChannelId = id; }
    // The channel whose id is the current channel id, or null.
    CSelectionChannel* GetActiveChannel() const;
    // RGB 3, CMYK 4, greyscale 1, other modes -1.
    int GetColourChannelCount() const;
    bool IsColourChannelIndex(int index) const { return index >= 0 && index < GetColourChannelCount(); }
    static bool IsAlphaChannelId(int id) { return id >= kFirstChannelId; }
    const std::set<int>& GetActiveChannels() const { return m_activeChannels; }
    // Changes the set of active channels: -1 all colour channels (or none), a colour channel
    // or mask target added or removed, or exactly one stored channel.
    void SelectChannel(int channel, bool add, bool replace);
    // For an index whether it is active; for -1 whether every colour channel is.
    bool IsColourChannelActive(int index) const;
    // Bit i set for every active colour channel i.
    unsigned GetActiveColourChannelMask() const;

    // --- Edit target ---
    int GetEditTarget() const override { return m_editTarget; }
    void SetEditTarget(int target) { m_editTarget = target; }
    // The filter group of the current filter layer whose mask edit target -4 addresses; -1 none.
    int GetSelectedFilterGroup() const { return m_selectedFilterGroup; }
    void SetSelectedFilterGroup(int group) { m_selectedFilterGroup = group; }
    // Greyscale for the mask targets, else the document's colour mode.
    int GetEditColourMode() const;
    // A new temporary layer over what the target names: a stored channel's mask (by id) for
    // the channel target, else the layer's plane or filter item mask. Null when absent.
    std::unique_ptr<CLayer> CreateTargetLayer(const CLayer* layer, int target, int filterItem, int channelId) const;
    std::unique_ptr<CLayer> CreateEditTargetLayer() const;
    // The region edited for the mask targets, or null.
    CRegion* GetEditTargetRegion() const;
    // The mask of the selected filter group when the layer is a filter layer, or null.
    CRegion* GetFilterMask(const CLayer& layer) const;
    // After the selected filter group's mask was edited (edit target -4): the active filter
    // layer re-renders. False when the target is another or the re-render failed.
    bool RenderEditedFilterMask();
    // The bitmap painting acts on, or null.
    LockedBitmap* GetEditBitmap() const;
    // The paint context painting acts on: the temporary layer's when asked and set, else the
    // quick-mask overlay's mask, the edit target region's or the current layer's.
    WinPaintContext* GetEditPaintContext(bool useTempLayer);
    CRect GetEditTargetBounds() const;

    // --- The tools' canvas policy ---
    // Set while a modal dialog previews changes on the document.
    bool IsDialogPreview() const { return m_dialogPreview; }
    void SetDialogPreview(bool on) { m_dialogPreview = on; }
    // Set while the animation frames play back.
    bool IsAnimationPlaying() const { return m_animationPlaying; }
    void SetAnimationPlaying(bool on) { m_animationPlaying = on; }
    // Tools grow the edit target to the canvas and trim it back with the whole-document
    // editing operations below.

    // --- Paths ---
    int GetPathCount() const { return int(m_paths.size()); }
    CPathObject* GetPathObject(int index) const;
    int GetPathObjectIndex(const CPathObject* object) const;
    // Appends the path object (taking it) and makes it the active path owner; null only clears
    // the active path owner.
    void AddPath(std::unique_ptr<CPathObject> object);
    // Puts the path object at the index (the end when beyond it) and makes it the active path
    // owner.
    void InsertPath(int index, std::unique_ptr<CPathObject> object);
    // Takes out the path object at the index; the active path owner becomes the one now at
    // that index, or the last, or none.
    std::unique_ptr<CPathObject> RemovePathObjectAt(int index);
    std::unique_ptr<CPathObject> RemovePathObject(const CPathObject* object);
    CPathObject* FindPathObjectByName(const std::string& name) const;
    CPathOwner* GetActivePathOwner() const { return m_currentPathOwner; }
    // Makes the owner (or none) active with no active item.
    void SetActivePathOwner(CPathOwner* owner);
    int GetActivePathItemIndex() const { return m_currentPathItem; }
    CPathObject* GetActivePathObject() const;
    CPath* GetActivePath() const;
    // The item at the active index of the active path, or null.
    CDrawObject* GetActivePathItem() const;
    // The active item becomes the given one when the active path holds it; none for null.
    void SetActivePathItem(const CDrawObject* item);
    void NotifyActivePathChanged();

    // --- Frames ---
    int GetFrameCount() const override { return int(m_frames.size()); }
    CFrame* GetFrame(int index) const override;
    int GetFrameIndex(const CFrame* frame) const override;
    void AddFrame(std::unique_ptr<CFrame> frame);
    void InsertFrame(int index, std::unique_ptr<CFrame> frame);
    CFrame* GetCurrentFrame() const { return m_currentFrame; }
    int GetCurrentFrameIndex() const { return GetFrameIndex(m_currentFrame); }
    // Makes the frame current and applies its layer states.
    void SetCurrentFrame(CFrame* frame);
    // The frame at the index clamped into the list; nothing without frames.
    void SetCurrentFrameIndex(int index);
    // Takes the frame out; the frame now at its index (or the new last one) becomes current.
    std::unique_ptr<CFrame> RemoveFrameAt(int index);
    std::unique_ptr<CFrame> RemoveFrame(const CFrame* frame);
    // Walks the frames with the document's cursor; null past the last.
    CFrame* GetFirstFrame();
    CFrame* GetNextFrame();
    CFrameSelection& GetFrameSelection() { return *m_frameSelection; }
    // Gives the layers the states they hold in the frame; the current frame stays.
    void ApplyFrameToLayers(const CFrame& frame);
    // Moves the layer's item by the offset in every frame that has one.
    void OffsetLayerInFrames(const CLayer& layer, CPoint offset);

    // --- Guides: vertical guides at x positions, horizontal guides at y positions ---
    CGuides& GetGuides(bool vertical) { return vertical ? *m_vertGuides : *m_horzGuides; }
    const CGuides& GetGuides(bool vertical) const { return vertical ? *m_vertGuides : *m_horzGuides; }
    // Replaces a set (a read one); it takes the orientation asked for and the canvas extent.
    void SetGuides(bool vertical, std::unique_ptr<CGuides> guides);

    // --- Pixel selection ---
    CRegion* GetSelectionRegion() const override { return m_selectionRegion.get(); }
    // Takes the region (or none), sets its extent to the canvas, drops the cached outline and
    // the remembered selection.
    void SetSelectionRegion(std::unique_ptr<CRegion> region);
    // The selection that Deselect removed, kept until Reselect takes it back (null when none).
    CRegion* GetReselectRegion() const { return m_reselectRegion.get(); }
    // Replaces the remembered selection; the one before is deleted.
    void SetReselectRegion(std::unique_ptr<CRegion> region);
    // Hands the remembered selection to the caller; none remains.
    std::unique_ptr<CRegion> TakeReselectRegion();
    const O2DOutline* GetSelectionOutline() const { return m_selectionOutline.get(); }
    void SetSelectionOutline(std::unique_ptr<O2DOutline> outline);
    // Transforms a selection region that is not empty.
    void TransformSelectionRegion(const O2DLtBase& transform);

    // --- Edit bracket, hints, command stack ---
    void BeginEdit() { ++m_editDepth; }
    // Closes one level of the bracket and refreshes the frame titles.
    void EndEdit();
    int GetEditDepth() const { return m_editDepth; }
    // Marks the document modified and tells every view.
    void SetModifiedAndUpdateAll(int hint, CObject* hintObject = nullptr);
    void SetCommandStack(std::unique_ptr<IDocumentCommandStack> stack);
    IDocumentCommandStack* GetCommandStack() const { return m_commandStack.get(); }
    // Set while the History tab steps through several undo or redo steps and while a filter
    // dialog previews on the document: the studio tabs then skip their refresh until it ends.
    bool IsBusy() const { return m_busy; }
    void SetBusy(bool on) { m_busy = on; }
    // Set while a modify-selection dialog shows its preview selection on the document: the
    // Layers and Channels tabs skip their refresh until it ends.
    bool IsSelectionModifyPreview() const { return m_selectionModifyPreview; }
    void SetSelectionModifyPreview(bool on) { m_selectionModifyPreview = on; }
    // Set around a preview's replacement of the selection: the Paths, Text, View and Channels
    // tabs' command targets ignore the updates it broadcasts.
    bool IsQuietUpdate() const { return m_quietUpdate; }
    void SetQuietUpdate(bool on) { m_quietUpdate = on; }
    void Redo();

private:
    // The layer showing the temporary layer lets go of it.
    void DetachTempLayer();

    // Adds this document to the live documents or takes it out.
    void SetLive(bool live);
    // The list that holds the layer: its group's children or the top-level list.
    int IndexInSiblings(const CLayer* layer) const;
    int SiblingCount(const CLayer* layer) const;
    CLayer* SiblingAt(const CLayer* layer, int index) const;
    void LayerListChanged();
    void StoreBody(CArchive& ar);
    void LoadBody(CArchive& ar, int schema);
    void LoadCurrentLayer(CArchive& ar, int schema);
    // The rectangle of the document's edit target for the layer; false when there is none.
    bool GetEditTargetRect(const CLayer& layer, CRect& rect) const;
    // The canvas rectangle under the transform, its sides rounded to whole pixels.
    CRect TransformedCanvas(const O2DLtBase& transform) const;
    void MoveLayersInFrames(const std::vector<CRect>& oldBounds, const O2DLtBase& transform);

    CSize m_size{kDefaultSize, kDefaultSize};
    std::unique_ptr<CGuides> m_horzGuides;
    std::unique_ptr<CGuides> m_vertGuides;
    double m_resolution = kDefaultResolution;
    int m_colourMode = 0;
    int m_bitsPerChannel = kDefaultBitsPerChannel;
    int m_background = TransparentBackground;
    std::vector<std::unique_ptr<CLayer>> m_layers;
    CSelection m_selectedLayers{this};
    CLayer* m_currentLayer = nullptr;
    CLayer* m_tempLayer = nullptr;
    // The layer that shows the temporary layer as its attachment, while it is in the document.
    CLayer* m_tempLayerHost = nullptr;
    std::unique_ptr<CLayer> m_quickMaskLayer;
    GUID m_documentId;
    std::unique_ptr<CRegion> m_selectionRegion;
    std::unique_ptr<O2DOutline> m_selectionOutline;
    std::unique_ptr<CRegion> m_reselectRegion;
    int m_editDepth = 0;
    std::unique_ptr<IDocumentCommandStack> m_commandStack;
    bool m_busy = false;
    bool m_selectionModifyPreview = false;
    bool m_quietUpdate = false;
    std::string m_updateSourcePrompt;
    DWORD m_automationLock = 0;
    std::vector<std::unique_ptr<CFrame>> m_frames;
    bool m_animated = false;
    bool m_dialogPreview = false;
    bool m_animationPlaying = false;
    int m_loopCount = 1;
    bool m_loopForever = false;
    std::unique_ptr<CFrameSelection> m_frameSelection;
    std::unique_ptr<CTextEngineEventRouter> m_textRouter;
    std::unique_ptr<Prosel::CRoot> m_textRoot;
    CFrame* m_currentFrame = nullptr;
    size_t m_frameCursor = 0;
    bool m_nativeFormat = true;
    std::vector<std::unique_ptr<CSelectionChannel>> m_channels;
    int m_currentChannelId = 0;
    std::vector<std::unique_ptr<CPathObject>> m_paths;
    CPathOwner* m_currentPathOwner = nullptr;
    int m_currentPathItem = -1;
    int m_editTarget = EditTarget::LayerPixels;
    int m_selectedFilterGroup = -1;
    std::set<int> m_activeChannels{0, 1, 2};
    bool m_writeFlattened = true;
    SourceFormat m_sourceFormat;
    // The layers the last solo toggle hid; adding, inserting or removing a layer forgets them.
    std::vector<GUID> m_soloMemory;
};

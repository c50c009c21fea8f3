#pragma once
// CLayersTreeModel: the Layers tab's tree without its window. It mirrors the active
// document's layer stack (the topmost layer at the top, groups indented), rebuilds or
// refreshes itself on document updates, keeps its selection equal to the document's layer
// selection and turns a dropped row into a layer-order command. The document is the model:
// the tree holds no layer state of its own.
#include "src/panels/layers/LayerThumbnailCache.h"
#include "src/dialogs/controls/LXTreeModel.h"

#include <functional>
#include <string>

class CLayer;
class CLayerItem;
class CObject;
class CTavrinDoc;
class IDocumentView;
struct FilterRowTarget;

class CLayersTreeModel : public CLXTreeModel {
public:

    CLayersTreeModel();

    void OnUpdate(IDocumentView* view, CTavrinDoc* document, LPARAM hint, CObject* hintObject);
    // Empties the tree and forgets the document (no document open).
    void Clear();
    void Rebuild(bool resetScroll);

    // A layer row's thumbnail: kept from the last rebuild unless an update changed the layer.
    const QImage& LayerThumbnailFor(CLayer& layer, CSize size) { return m_thumbnails.Get(*m_document, layer, size); }
    const QImage& GetIconStrip() const { return m_iconStrip; }
    const QImage& GetLinkImage() const { return m_linkImage; }
    CTavrinDoc* GetDocument() const { return m_document; }

    // Where refusals are told; unset they go nowhere (a window sets a message box).
    void SetMessageSink(std::function<void(const std::string&)> sink) { m_tell = std::move(sink); }

    // The status text with the cursor at the point of the tree: the eye's or the name's hint
    // over a row's buttons, else the text passed.
    std::string StatusHintAt(CPoint point, const std::string& passed);
    std::string GetToolTipText(int buttonId) const override;
    void NotifyDrop(CLXTreeCtrlItem* dragged, CLXTreeCtrlItem* target, int position) override;
    // A layer row dragged out of the tab goes on as a layer drag: a document view it is
    // dropped on gets a copy centred on the drop point.
    bool DragOut(CLXTreeCtrlItem* dragged) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void ShowContextMenu(CPoint point) override;
    // The layer menu, or the mask menu after a right press on a mask thumbnail.
    std::vector<MenuItemDef> GetContextMenu(CPoint point) const override;

private:
    CLayerItem* BuildRow(CLayer* layer);
    void SyncSelection();
    // Drops the kept thumbnails of the layers the update changed: those it names, none for
    // updates that change no pixels, all for the others and for another document.
    void ForgetChangedThumbnails(LPARAM hint, CObject* hintObject, bool sameDocument);
    // Moves a dragged filter group or filter before (1) or after (0) the target row's part.
    void DropFilterRow(const FilterRowTarget& from, const FilterRowTarget& to, int position);
    void SetLinkToggle(CObject* hintObject, int buttonId, bool (CLayer::*linked)() const);

    QImage m_iconStrip;
    QImage m_linkImage;
    CTavrinDoc* m_document = nullptr;
    IDocumentView* m_view = nullptr;
    std::function<void(const std::string&)> m_tell;
    bool m_maskMenu = false;
    CLayerThumbnailCache m_thumbnails;
};

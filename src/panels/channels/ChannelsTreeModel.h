#pragma once
// The Channels tab's tree without its window: the composite row, one row per colour channel
// of the mode (when it has more than one) and one per stored selection channel, each with an
// eye, a thumbnail and a name. A row is highlighted while its channel is being edited; clicks
// select channels for editing or showing through commands. Rows are never dragged.
#include "src/dialogs/controls/LXTreeModel.h"

#include <string>

class CObject;
class CTavrinDoc;
class IDocumentView;

class CChannelsTreeModel : public CLXTreeModel {
public:
    CChannelsTreeModel();

    void OnUpdate(IDocumentView* view, CTavrinDoc* document, LPARAM hint, CObject* hintObject);
    void Clear();
    void Rebuild();

    const QImage& GetIconStrip() const { return m_iconStrip; }
    std::string GetToolTipText(int buttonId) const override;
    // A right press anywhere opens the channel menu and leaves the selection as it is.
    void OnRButtonDown(UINT flags, CPoint point) override;
    std::vector<MenuItemDef> GetContextMenu(CPoint point) const override;
    // The channel's name in the document's colour mode: "RGB", "Red", ..., a stored
    // channel's own name; empty for channels of other modes.
    static std::string ChannelName(const CTavrinDoc& document, int channel);

private:
    QImage m_iconStrip;
    CTavrinDoc* m_document = nullptr;
    IDocumentView* m_view = nullptr;
};

#pragma once
// What the layer command target needs of the Layers tab: document updates for its tree, the
// row height of the thumbnails commands, the opacity edit it loads and the view reads, and
// the blend-mode list it loads.
#include "platform/win/WinTypes.h"

class CObject;
class CTavrinDoc;
class IDocumentView;

class ILayersTab {
public:
    // The tab's pane id in the docking farm.
    static constexpr int kPaneId = 102;
    // The opacity edit's control id.
    static constexpr UINT kOpacityEdit = 1362;
    // The blend-mode list's control id.
    static constexpr UINT kBlendModeList = 1259;

    virtual ~ILayersTab() = default;
    virtual void OnDocumentUpdate(IDocumentView* view, CTavrinDoc* document, LPARAM hint, CObject* hintObject) = 0;
    // No document: the tree empties and the opacity edit is disabled.
    virtual void ClearLayers() = 0;
    // Rows of this height (thumbnails 8 pixels less), rebuilt at once.
    virtual void SetRowHeight(int height) = 0;
    virtual void ShowOpacity(int percent, bool enabled) = 0;
    // The number typed in the opacity edit; false when it holds none.
    virtual bool GetTypedOpacity(int& percent) const = 0;
    // The blend mode chosen in the list; -1 with none.
    virtual int GetChosenBlendMode() const = 0;
    // Selects the mode in the list, unless the list is open.
    virtual void ShowBlendMode(int mode) = 0;
};

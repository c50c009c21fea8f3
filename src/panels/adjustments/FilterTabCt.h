#pragma once
// CFilterTabCt: the Adjustments tab's command target. It has no commands: it passes every
// change of a document on to the tab, with the active document and view.
#include "src/view/toolbase/CommandTargetRegistry.h"

class CTavrinDoc;
class CTavrinView;

// What the target needs of the Adjustments tab.
class IFiltersTab {
public:
    virtual ~IFiltersTab() = default;
    virtual void OnDocumentUpdate(LPARAM hint, CObject* hintObject, CTavrinDoc* document, CTavrinView* view) = 0;
};

class CFilterTabCt : public CBaseCt {
public:
    static constexpr int kFramePlace = 13;
    static constexpr int kPaneId = 5019;

    // The pane is the frame's Adjustments tab when it is one.
    explicit CFilterTabCt(CXTPMDIFrameWnd& frame);
    // Another pane (the tab's calls, as a test gives them).
    void SetPane(IFiltersTab* pane) { m_pane = pane; }

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;

private:
    IFiltersTab* m_pane = nullptr;
};

void RegisterFilterTabTarget(CommandTargetRegistry& targets);

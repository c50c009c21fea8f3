#pragma once
// CColourCt: the Colour tab's command target. It swaps and resets the painting colours,
// chooses the tab's colour bar, stores the tab's colours for the active edit target, and
// keeps the tab showing the colours and colour model of the active document's edit target.
#include "src/view/toolbase/CommandTargetRegistry.h"

#include <string>

class CCmdUI;
class IColourPane;

class CColourCt : public CBaseCt {
public:
    static constexpr int kFramePlace = 16;
    static constexpr int kPaneId = 108;
    static constexpr UINT ID_SWAP_COLOURS = 137;
    static constexpr UINT ID_RESET_COLOURS = 1856;
    static constexpr UINT ID_STORE_COLOURS = 108;
    static constexpr UINT ID_FG_BG_BAR = 12421;
    static constexpr UINT ID_GREYSCALE_BAR = 12422;
    static constexpr UINT ID_RGB_BAR = 12423;
    // The model the tab shows for masks, channels and greyscale documents.
    static constexpr int kGreyModel = 6;

    // The pane is the frame's Colour tab when it is one.
    explicit CColourCt(CXTPMDIFrameWnd& frame);
    // Another pane (the tab's calls, as a test gives them).
    void SetPane(IColourPane* pane) { m_pane = pane; }

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;

private:
    void OnSwap();
    void OnReset();
    void OnStore();
    void OnBar(UINT id);
    void OnUpdateBar(CCmdUI* pCmdUI);

    IColourPane* m_pane = nullptr;
    DECLARE_MESSAGE_MAP()
};

// Number text of option bars: whole values without a fraction, others with one digit.
std::string FormatNumber(double value);

void RegisterColourTarget(CommandTargetRegistry& targets);

#pragma once
// CTextCt: the commands of the text tool's context bar and its two mode commands. Font, size,
// bold, italic, underline and colour change the edited text selection as undoable text steps
// (a mixed style shows indeterminate and becomes all set); the alignment buttons format the
// edited layout; the anti-alias list sets the text layer's edge quality at once, outside the
// undo list. A colour on a text layer whose fill is not solid first removes the fill as its own
// "Edit Text Layer" step. While new text is pending, its changes are no undo steps and two
// buttons commit or cancel it. Document updates go on to the Character tab.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;
class CTavrinDoc;

// Font sizes between thousandths of a point and engine lengths (1/32 pixel) at a resolution in
// pixels per inch, rounded half away from zero.
int TextBarSizeToEngine(double thousandths, double ppi);
int TextBarSizeFromEngine(int size, double ppi);

class CTextCt : public CBaseCt {
public:
    // The place of the text bar in the frame's list of command targets.
    static constexpr int kFramePosition = 45;

    CTextCt();

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    // Colours the edited text (0x00BBGGRR).
    void ApplyTextColour(COLORREF colour);

private:
    void OnStyle(UINT id);
    void OnUpdateStyle(CCmdUI* pCmdUI);
    void OnAlign(UINT id);
    void OnUpdateAlign(CCmdUI* pCmdUI);
    void OnFont();
    void OnUpdateFont(CCmdUI* pCmdUI);
    void OnSize();
    void OnUpdateSize(CCmdUI* pCmdUI);
    void OnQuality();
    void OnUpdateQuality(CCmdUI* pCmdUI);
    void OnColourWell();
    void OnUpdateColourWell(CCmdUI* pCmdUI);
    // Commits (12501) or cancels (12502) the pending new text.
    void OnEndPendingText(UINT id);
    void OnUpdateEndPendingText(CCmdUI* pCmdUI);
    void OnTextMode(UINT id);
    void OnUpdateTextMode(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

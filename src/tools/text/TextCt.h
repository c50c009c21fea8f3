#pragma once
// CTextCt: the commands of the text tool's context bar. Bold, italic and underline toggle over
// the edited text selection (a mixed selection shows indeterminate and becomes all set); the
// alignment buttons format the edited layout. Each change is an undoable text step.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CTextCt : public CBaseCt {
public:
    // The place of the text bar in the frame's list of command targets.
    static constexpr int kFramePosition = 45;

    CTextCt();

private:
    void OnStyle(UINT id);
    void OnUpdateStyle(CCmdUI* pCmdUI);
    void OnAlign(UINT id);
    void OnUpdateAlign(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

#pragma once
// CMacrosCt: the Macros tab's command target. It starts and stops recording, plays a macro
// (or from a chosen step), manages categories, macros and steps (pause steps included), moves
// dropped rows, and copies macros through the clipboard by value with this process's token.
// While it exists it is where recorded commands go: after the selected step, or at the end
// of the selected macro.
#include "src/undo/core/MacroRecording.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

#include <functional>
#include <string>

class CCmdUI;
class IMacrosPane;
struct MacroDrop;

// The pause step's options dialog: true on OK, with the message and flag edited in place.
struct MacrosTabHooks {
    std::function<bool(std::string& message, bool& allowContinue)> pauseOptions;
};
MacrosTabHooks& GetMacrosTabHooks();

class CMacrosCt : public CBaseCt, public IMacroRecorder {
public:
    static constexpr int kFramePlace = 10;
    static constexpr int kPaneId = 1878;
    static constexpr UINT ID_STOP_RECORDING = 12228;
    static constexpr UINT ID_START_RECORDING = 12265;
    static constexpr UINT ID_PLAY = 12230;
    static constexpr UINT ID_NEW_CATEGORY = 12231;
    static constexpr UINT ID_NEW_MACRO = 12232;
    static constexpr UINT ID_DELETE = 12233;
    static constexpr UINT ID_INSERT_PAUSE = 12258;
    static constexpr UINT ID_MACRO_OPTIONS = 12277;
    static constexpr UINT ID_EDIT_CATEGORY = 12278;
    static constexpr UINT ID_DELETE_CATEGORY = 12279;
    static constexpr UINT ID_PASTE = 12374;
    static constexpr UINT ID_COPY = 12377;
    static constexpr UINT ID_CUT = 12378;
    static constexpr UINT ID_DUPLICATE = 12382;
    static constexpr UINT ID_EDIT_PAUSE = 12688;

    // The pane is the frame's Macros tab when it is one.
    explicit CMacrosCt(CXTPMDIFrameWnd& frame);
    // Another pane (the tab's calls, as a test gives them).
    explicit CMacrosCt(IMacrosPane* pane);
    ~CMacrosCt() override;

    // IMacroRecorder: a clone of the command joins the selected macro.
    void AppendCommand(CCmd& command) override;
    // The tree's drop notification.
    void OnDrop(const MacroDrop& drop);

private:
    void Install();
    int Category() const;
    bool IsWritable() const;
    bool HasSelection() const;

    void OnStop();
    void OnStart();
    void OnPlay();
    void OnNewCategory();
    void OnEditCategory();
    void OnDeleteCategory();
    void OnNewMacro();
    void OnDelete();
    void OnMacroOptions();
    void OnInsertPause();
    void OnEditPause();
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnDuplicate();
    void DeleteSelection(bool confirm);
    // The selected macro (not a step) on the clipboard; false when there is none or it cannot be stored.
    bool CopySelectedMacro();

    void OnUpdateStop(CCmdUI* pCmdUI);
    void OnUpdateStart(CCmdUI* pCmdUI);
    void OnUpdatePlay(CCmdUI* pCmdUI);
    void OnUpdateWritable(CCmdUI* pCmdUI);
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnUpdateMacroOptions(CCmdUI* pCmdUI);
    void OnUpdateInsertPause(CCmdUI* pCmdUI);
    void OnUpdateEditPause(CCmdUI* pCmdUI);
    void OnUpdateCut(CCmdUI* pCmdUI);
    void OnUpdateCopy(CCmdUI* pCmdUI);
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnUpdateDuplicate(CCmdUI* pCmdUI);

    IMacrosPane* m_pane = nullptr;
    DECLARE_MESSAGE_MAP()
};

void RegisterMacrosTarget(CommandTargetRegistry& targets);

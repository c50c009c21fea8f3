#pragma once
// CAnimationDialog: the docked Animation tab: the frames strip, a row of twelve buttons (frame
// navigation, play and stop, new and delete frame, effects, tween, fixed and endless loop), the
// loop-count box and the current frame's delay box. Its commands go through its broadcast to
// CFrameCt. It is also the program's animation player: playback ticks every 50 ms.
#include "src/commands/animation/AnimationCommandIds.h"
#include "src/commands/animation/frames/FrameSelectCmds.h"
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/panels/animation/AnimationPlayback.h"

#include <QImage>

#include <functional>
#include <vector>

class CEdit;
class CFramesListCtrl;
class FlexiDlgButton;

// The playback clock: a 50 ms QTimer in the program, a fake in tests.
class IPlaybackTimer {
public:
    virtual ~IPlaybackTimer() = default;
    virtual void Start(int milliseconds, std::function<void()> tick) = 0;
    virtual void Stop() = 0;
};

class CAnimationDialog : public LXDockDialogBase, public IAnimationPlayer {
public:
    static constexpr UINT kTemplateId = 307;
    static constexpr int kPaneId = kAnimationPaneId;
    static constexpr UINT kStripId = 117;

    CAnimationDialog();
    ~CAnimationDialog() override;

    int GetPaneNumber() const override { return 84; }
    const std::vector<MenuItemDef>* GetPaneMenu() const override;
    void DoUpdateCmdUI(int) override;

    // Remembers the current tool, selects the Zoom tool, sets the document playing and starts
    // the clock.
    void StartPlaying(CTavrinDoc& document) override;
    // Stops the clock and selects the remembered tool again.
    void StopPlaying() override;
    // One tick of the clock, on the active document.
    void OnPlaybackTick();
    void SetPlaybackTimer(std::unique_ptr<IPlaybackTimer> timer);

    CFramesListCtrl& GetStrip() const { return *m_strip; }
    CEdit& GetDelayBox() const { return *m_delay; }
    CEdit& GetLoopBox() const { return *m_loops; }
    FlexiDlgButton* GetButton(UINT id) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    // The box's text from the update, when it differs.
    static void UpdateBox(CEdit& box, const CCmdUI& state);

    QImage m_strip4198;
    CFramesListCtrl* m_strip;
    std::vector<FlexiDlgButton*> m_buttons;
    CEdit* m_loops;
    CEdit* m_delay;
    std::unique_ptr<IPlaybackTimer> m_timer;
    CAnimationPlayback m_playback;
    int m_toolBeforePlaying = 0;
};

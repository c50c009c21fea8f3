#pragma once
// The commands that move through an animation's frames and start or stop its playback. None
// of them keeps an undo record; only Play and Stop count as steps.
#include "src/commands/animation/frames/FrameCmdBase.h"

// Who plays an animation back (the Animation tab): remembers the tool, sets the document's
// playing flag and ticks; stopping restores the tool.
class IAnimationPlayer {
public:
    virtual ~IAnimationPlayer() = default;
    virtual void StartPlaying(CTavrinDoc& document) = 0;
    virtual void StopPlaying() = 0;
};
// The player the program has (null: none).
void SetAnimationPlayer(IAnimationPlayer* player);
IAnimationPlayer* GetAnimationPlayer();

// A click on a frame of the strip: 0 selects only it, 1 adds it (Ctrl), 2 removes it (Ctrl on
// a selected frame), 3 selects the range from the selection's current frame (Shift).
class CSelectFrameCmd : public CParamCmd<CSelectFrameCmd> {
    DECLARE_SERIAL(CSelectFrameCmd)
public:
    enum Mode : int { Only = 0, Add = 1, Remove = 2, Range = 3 };

    CSelectFrameCmd() { ResetParams(); }
    CSelectFrameCmd(int index, int mode) : m_mode(mode), m_index(index) {}
    // Mode (schema 11 on), frame index.
    static const CParamSchema<CSelectFrameCmd>& Schema();
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // NothingNeeded for an index outside the list, or a Ctrl- or Shift-click on the current
    // frame.
    int Do() override;

    int m_mode = Only;
    int m_index = 0;

private:
    void SelectRange(CTavrinDoc& document, CFrame* frame);
};

class CSelectAllFramesCmd : public CParamCmd<CSelectAllFramesCmd> {
    DECLARE_SERIAL(CSelectAllFramesCmd)
public:
    static const CParamSchema<CSelectAllFramesCmd>& Schema();
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // Every frame, the current one staying current.
    int Do() override;
};

// First, last, next (wrapping to the first) or previous (wrapping to the last) frame becomes
// current and the only selected one.
class CStepFrameCmd : public CCmd {
public:
    enum Step { First, Last, Next, Previous };
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    int Do() override;

protected:
    explicit CStepFrameCmd(Step step) : m_step(step) {}

private:
    Step m_step;
};

#define DECLARE_STEP_FRAME_CMD(Name, StepValue)          \
    class Name : public CStepFrameCmd {                  \
        DECLARE_SERIAL(Name)                             \
    public:                                              \
        Name() : CStepFrameCmd(StepValue) {}             \
    };
DECLARE_STEP_FRAME_CMD(CSelectFirstFrameCmd, First)
DECLARE_STEP_FRAME_CMD(CSelectLastFrameCmd, Last)
DECLARE_STEP_FRAME_CMD(CSelectNextFrameCmd, Next)
DECLARE_STEP_FRAME_CMD(CSelectPreviousFrameCmd, Previous)
#undef DECLARE_STEP_FRAME_CMD

// Shows the first frame and starts the player. The tab calls Do directly: no undo, no macro.
class CPlayAnimationCmd : public CCmd {
    DECLARE_SERIAL(CPlayAnimationCmd)
public:
    std::string GetDescription(int) const override;
    int Do() override;
};

// Clears the playing flag and stops the player; called directly, as Play.
class CStopAnimationCmd : public CCmd {
    DECLARE_SERIAL(CStopAnimationCmd)
public:
    std::string GetDescription(int) const override;
    int Do() override;
};

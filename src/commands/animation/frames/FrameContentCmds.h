#pragma once
// The commands that change what frames show and for how long: flattening every frame into a
// layer of its own, unifying the active layer's attributes across frames, the delay of the
// selected frames and the loop count.
#include "src/commands/animation/frames/FrameCmdBase.h"

#include <algorithm>

// Renders each frame over white into a new layer that is the only one the frame shows.
class CFlattenFramesCmd : public CParamCmd<CFlattenFramesCmd> {
    DECLARE_SERIAL(CFlattenFramesCmd)
public:
    CFlattenFramesCmd() = default;
    static const CParamSchema<CFlattenFramesCmd>& Schema();
    std::string GetDescription(int) const override;
    int Do() override;
};

// Copies chosen attributes of the active layer into its items in all, or the selected, frames.
class CUnifyLayerAcrossFramesCmd : public COneRecordFrameCmd<CUnifyLayerAcrossFramesCmd> {
    DECLARE_SERIAL(CUnifyLayerAcrossFramesCmd)
public:
    // The unify-layer dialog.
    using Dialog = CCommandDialog<CUnifyLayerAcrossFramesCmd>;

    CUnifyLayerAcrossFramesCmd() { ResetParams(); }
    // Position, opacity, blend mode, visibility, effects, selected frames only.
    static const CParamSchema<CUnifyLayerAcrossFramesCmd>& Schema();
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    bool EditParams() override { return Dialog::Run(*this); }
    // Cancelled when the dialog is cancelled or there is none.
    int Do() override;

    bool m_position = true;
    bool m_opacity = true;
    bool m_blendMode = true;
    bool m_visibility = true;
    bool m_effects = true;
    bool m_selectedFramesOnly = false;
};

// Sets the delay (milliseconds) of the selected frames.
class CSetFrameDelayCmd : public COneRecordFrameCmd<CSetFrameDelayCmd> {
    DECLARE_SERIAL(CSetFrameDelayCmd)
public:
    static constexpr int kMaxDelay = 999999;

    CSetFrameDelayCmd() { ResetParams(); }
    explicit CSetFrameDelayCmd(int delay) : m_delay(std::clamp(delay, 0, kMaxDelay)) {}
    // The delay, 0 to 999999.
    static const CParamSchema<CSetFrameDelayCmd>& Schema();
    std::string GetDescription(int) const override;
    int Do() override;

    int m_delay = 1000;
};

// Sets how often the animation repeats: -1 endlessly (the count is kept), else 1 to 999 times.
// Neither an undo step nor a change of the document's content.
class CSetLoopCountCmd : public CParamCmd<CSetLoopCountCmd> {
    DECLARE_SERIAL(CSetLoopCountCmd)
public:
    static constexpr int kForever = -1;
    static constexpr int kMaxCount = 999;

    CSetLoopCountCmd() { ResetParams(); }
    explicit CSetLoopCountCmd(int count) : m_count(Bounded(count)) {}
    // The loop count, -1 or 1 to 999.
    static const CParamSchema<CSetLoopCountCmd>& Schema();
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    int Do() override;

    static int Bounded(int count) { return count == kForever ? count : std::clamp(count, 1, kMaxCount); }

    int m_count = 1;
};

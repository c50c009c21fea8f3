#pragma once
// CTweenFramesCmd: interpolates layer position, opacity and effects, either filling the frames
// between the ends of a contiguous frame selection, or inserting new frames between the current
// frame and its next or previous one.
#include "src/commands/animation/frames/FrameCmdBase.h"

class FrameItem;

class CTweenFramesCmd : public CParamCmd<CTweenFramesCmd> {
    DECLARE_SERIAL(CTweenFramesCmd)
public:
    enum Direction : DWORD { WithNext = 0, WithPrevious = 1 };
    enum ApplyTo : int { ActiveLayer = 0, AllLayers = 1 };
    static constexpr int kMaxFrames = 100;
    // The tween dialog.
    using Dialog = CCommandDialog<CTweenFramesCmd>;

    CTweenFramesCmd() { ResetParams(); }
    // Position, opacity, effects, frame count (1 to 100), direction; apply to is not stored
    // (a stored command tweens the active layer only).
    static const CParamSchema<CTweenFramesCmd>& Schema();
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    bool EditParams() override { return Dialog::Run(*this); }
    // Cancelled when the dialog is cancelled or there is none.
    int Do() override;

    // Sets out's values at step s of n between start and end, by the chosen attributes.
    void Interpolate(const FrameItem& start, const FrameItem& end, FrameItem& out, int s, int n) const;

    bool m_position = false;
    bool m_opacity = false;
    bool m_effects = false;
    int m_frameCount = 5;
    DWORD m_direction = WithPrevious;
    int m_applyTo = ActiveLayer;

private:
    void FillBetween(CTavrinDoc& document);
    void Insert(CTavrinDoc& document);
    bool IsTweened(const CTavrinDoc& document, const CLayer& layer) const;
};

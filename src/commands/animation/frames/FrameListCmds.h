#pragma once
// The commands that build and rearrange an animation's frame list: Convert to Animation,
// New Frame (duplicating the selected frames), deleting the selected frames, moving one frame
// (a drag in the frames strip) and reversing the selected frames.
#include "src/commands/animation/frames/FrameCmdBase.h"

// Makes a still document an animation of one frame that shows every top-level layer at 100 %.
// One undo gives back the still document: the flag, the frame and the layers' opacities.
class CConvertToAnimationCmd : public CParamCmd<CConvertToAnimationCmd> {
    DECLARE_SERIAL(CConvertToAnimationCmd)
public:
    CConvertToAnimationCmd() = default;
    static const CParamSchema<CConvertToAnimationCmd>& Schema();
    std::string GetDescription(int) const override;
    // NothingDone without a document or for an animation.
    int Do() override;
    // The layers' properties and the frame through the records, then the flag.
    void Undo() override;
    void Redo() override;
};

// Inserts a copy of each selected frame after the last selected one; the copies end up
// selected with the last current. With add layer, each copy gets a new empty layer of its own.
class CDuplicateFrameCmd : public COneRecordFrameCmd<CDuplicateFrameCmd> {
    DECLARE_SERIAL(CDuplicateFrameCmd)
public:
    CDuplicateFrameCmd() { ResetParams(); }
    explicit CDuplicateFrameCmd(bool addLayer) : m_addLayer(addLayer) {}
    // Add layer.
    static const CParamSchema<CDuplicateFrameCmd>& Schema();
    std::string GetDescription(int) const override;
    int Do() override;

    bool m_addLayer = false;
};

// Removes the selected frames, never the last one left.
class CDeleteFrameCmd : public COneRecordFrameCmd<CDeleteFrameCmd> {
    DECLARE_SERIAL(CDeleteFrameCmd)
public:
    CDeleteFrameCmd() = default;
    static const CParamSchema<CDeleteFrameCmd>& Schema();
    std::string GetDescription(int) const override;
    int Do() override;
};

// Moves the frame at one index to another and makes it current; undoes by moving it back.
class CMoveFrameCmd : public CParamCmd<CMoveFrameCmd> {
    DECLARE_SERIAL(CMoveFrameCmd)
public:
    CMoveFrameCmd() { ResetParams(); }
    CMoveFrameCmd(int from, int to) : m_from(from), m_to(to) {}
    // From index, to index.
    static const CParamSchema<CMoveFrameCmd>& Schema();
    std::string GetDescription(int) const override;
    // NothingDone without a document or for an index outside the list; Done, changing
    // nothing, for equal indices.
    int Do() override;
    void Undo() override { Move(m_to, m_from); }
    void Redo() override { Move(m_from, m_to); }

    int m_from = 0;
    int m_to = 0;

private:
    int Move(int from, int to);
};

// Reverses the order of the selected frames among the places they hold, as pairs of moves in
// a nested session; the current frame stays current.
class CReverseFramesCmd : public CParamCmd<CReverseFramesCmd> {
    DECLARE_SERIAL(CReverseFramesCmd)
public:
    CReverseFramesCmd() = default;
    static const CParamSchema<CReverseFramesCmd>& Schema();
    std::string GetDescription(int) const override;
    int Do() override;
};

#pragma once
// CFlipCmd: mirrors the whole image, the selected layers, the selection or the active path
// left to right (direction 0) or top to bottom (1) about the centre line of the target's
// bounds, as one undo step.
#include "src/commands/image/transform/TransformImageCmd.h"

class CFlipCmd : public CTransformImageCmd<CFlipCmd> {
    DECLARE_SERIAL(CFlipCmd)
public:
    CFlipCmd() { ResetParams(); }
    CFlipCmd(int direction, int target) : CFlipCmd()
    {
        m_direction = direction;
        m_target = target;
    }
    // Schema 10: direction, target.
    static const CParamSchema<CFlipCmd>& Schema();

    std::string GetDescription(int) const override;
    // NothingDone without a document or when the transform could not be applied.
    int Do() override;

    int m_direction = 0;
    int m_target = 0;
};

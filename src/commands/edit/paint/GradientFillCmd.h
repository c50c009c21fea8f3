#pragma once
// CGradientFillCmd: what the gradient tool paints: its gradient fill (linear, radial, conical
// or square, with its points in document pixels) over the selection's bounds through the
// selection, or over the canvas, with an opacity and a blend mode.
#include "src/commands/base/ParamCmd.h"

#include <memory>

class CGradientFill;

class CGradientFillCmd : public CCmd {
    DECLARE_SERIAL(CGradientFillCmd)
public:
    CGradientFillCmd();
    // Takes the fill.
    CGradientFillCmd(std::unique_ptr<CGradientFill> fill, int opacity, DWORD blendMode);
    ~CGradientFillCmd() override;

    // Schema 11: the base part, the fill as an archived object, opacity, blend mode.
    void Serialize(CArchive& ar) override;
    // "Gradient Fill".
    std::string GetDescription(int) const override;
    void CopyFrom(const CCmd& other) override;
    // NothingDone without a layer or a fill.
    int Do() override;

private:
    std::unique_ptr<CGradientFill> m_fill;
    int m_opacity = 0;
    DWORD m_blendMode = 0;
};

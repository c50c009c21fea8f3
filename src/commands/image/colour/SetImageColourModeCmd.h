#pragma once
// CSetImageColourModeCmd: converts the document to another colour mode (0 RGB, 1 CMYK,
// 3 greyscale) and bit depth: every layer with its masks, every alpha channel and the
// selection, as one undo step. A layer that cannot be converted leaves the document as it was.
#include "src/commands/base/ParamCmd.h"

class CSetImageColourModeCmd : public CParamCmd<CSetImageColourModeCmd> {
    DECLARE_SERIAL(CSetImageColourModeCmd)
public:
    CSetImageColourModeCmd() { ResetParams(); }
    CSetImageColourModeCmd(int colourMode, int bitsPerChannel) : CSetImageColourModeCmd()
    {
        m_colourMode = colourMode;
        m_bitsPerChannel = bitsPerChannel;
    }
    // Schema 10: colour mode, bits per channel.
    static const CParamSchema<CSetImageColourModeCmd>& Schema();

    std::string GetDescription(int) const override;
    // NothingNeeded when the document already has the mode and depth; NothingDone without a
    // document or when a layer cannot be converted (after saying so).
    int Do() override;

    int m_colourMode = 0;
    int m_bitsPerChannel = 8;
};

#pragma once
// The painting colours as commands: set the foreground or background colour, reset them to
// black and white, swap them. Each acts on the pair of the document's edit target (the mask
// pair for masks, height maps and alpha channels, else the layer pair; the layer pair without
// a document) and tells the main window with message 32868, which passes it to the Colour tab.
#include "src/commands/base/ParamCmd.h"

// wParam the colour, lParam 0 for the foreground, 1 for the background.
constexpr UINT WM_COLOUR_CHANGED = 32868;

class CSetForegroundColourCmd : public CParamCmd<CSetForegroundColourCmd> {
    DECLARE_SERIAL(CSetForegroundColourCmd)
public:
    CSetForegroundColourCmd();
    explicit CSetForegroundColourCmd(DWORD colour) : CSetForegroundColourCmd() { m_colour = colour; }
    static const CParamSchema<CSetForegroundColourCmd>& Schema();
    // "Set Foreground Colour".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    int Do() override;

private:
    DWORD m_colour = 0xFFFFFF;
};

class CSetBackgroundColourCmd : public CParamCmd<CSetBackgroundColourCmd> {
    DECLARE_SERIAL(CSetBackgroundColourCmd)
public:
    CSetBackgroundColourCmd();
    explicit CSetBackgroundColourCmd(DWORD colour) : CSetBackgroundColourCmd() { m_colour = colour; }
    static const CParamSchema<CSetBackgroundColourCmd>& Schema();
    // "Set Background Colour".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    int Do() override;

private:
    DWORD m_colour = 0xFFFFFF;
};

class CResetColourSwatchesCmd : public CCmd {
    DECLARE_SERIAL(CResetColourSwatchesCmd)
public:
    // "Reset Colour Swatches".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // Black foreground, white background.
    int Do() override;
};

class CSwapColourSwatchesCmd : public CCmd {
    DECLARE_SERIAL(CSwapColourSwatchesCmd)
public:
    // "Swap Colour Swatches".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    int Do() override;
};

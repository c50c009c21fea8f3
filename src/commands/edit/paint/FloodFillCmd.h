#pragma once
// CFloodFillCmd: what the flood fill tool does at a click: the area of similar colour around the
// seed (connected to it, or anywhere when not contiguous), searched in the edit target or in
// what all visible layers show, limited to the selection, filled with the foreground colour of
// the edit target or a pattern. The seed is recorded in the preferences' measurement unit, so
// a macro replays it at the same distance in that unit.
#include "platform/kernel/RefCount.h"
#include "src/commands/base/ParamCmd.h"

class LockedBitmap;

struct FloodFillSettings {
    int tolerance = 0;
    int fillType = 0; // 0 the foreground colour, else the pattern
    int opacity = 100;
    DWORD blendMode = 0;
    bool antialiased = false;
    bool contiguous = true;
    bool sampleMerged = false;
};

class CFloodFillCmd : public CParamCmd<CFloodFillCmd> {
    DECLARE_SERIAL(CFloodFillCmd)
public:
    CFloodFillCmd();
    // The seed in document pixels, stored in the unit the preferences hold.
    CFloodFillCmd(CTavrinDoc* document, CPoint seed, const FloodFillSettings& settings,
                  Kernel::CPtr<LockedBitmap> pattern = nullptr);

    // Schema 11: unit, seed, tolerance, fill type, opacity, blend mode, contiguous, sample
    // merged, a reserved flag, then (from 11) anti-aliased.
    static const CParamSchema<CFloodFillCmd>& Schema();
    // "Flood Fill".
    std::string GetDescription(int) const override;
    void CopyFrom(const CCmd& other) override;
    // NothingDone without a layer or for a seed outside the canvas.
    int Do() override;

private:
    DWORD m_unit = CCmd::kPixelUnit;
    double m_seedX = 0, m_seedY = 0;
    int m_tolerance = 0;
    int m_fillType = 0;
    int m_opacity = 100;
    DWORD m_blendMode = 0;
    bool m_contiguous = true;
    bool m_sampleMerged = false;
    bool m_reserved = false;
    bool m_antialiased = false;
    Kernel::CPtr<LockedBitmap> m_pattern;
};

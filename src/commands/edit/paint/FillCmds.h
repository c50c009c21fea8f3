#pragma once
// CFillCmd fills the selection (or the whole edit target) with a colour or the fill pattern;
// CStrokeCmd paints an outline of a width outside, across or inside the selection's edge (or
// the edge of the layer's opaque pixels). Both show their dialog first while interactive; the
// dialogs are reached through PaintCommandHooks. The History names both "Fill".
#include "platform/kernel/RefCount.h"
#include "src/commands/base/ParamCmd.h"

#include <functional>

class LockedBitmap;

// What the fill dialog shows and gives back.
struct FillChoice {
    int fillType = 0; // 0 colour, 1 pattern
    DWORD blendMode = 0;
    int opacity = 100;
    bool preserveTransparency = false;
    bool preserveEnabled = true; // false while the layer's transparency is locked
    DWORD colour = 0xFFFFFF;
    Kernel::CPtr<LockedBitmap> pattern;
};

// What the outline dialog shows and gives back.
struct StrokeChoice {
    int width = 2;
    int position = 0;
    DWORD colour = 0;
    DWORD blendMode = 0;
    int opacity = 100;
    bool preserveTransparency = false;
    bool preserveEnabled = true;
};

// The last choice of the fill dialog, kept in the registry ("Preferences\Fill Dialog"): the
// Edit menu builds its fill from it, and OK in the dialog writes it back. Without a registry
// the defaults (a white colour fill, Normal, 100 %).
FillChoice LoadLastFillChoice();
// Preserve transparency is written only when the layer let the user choose it.
void SaveLastFillChoice(const FillChoice& choice);

struct PaintCommandHooks {
    // Each answers false when the user cancels; unset counts as OK with the values given.
    std::function<bool(FillChoice& choice)> fillDialog;
    std::function<bool(StrokeChoice& choice)> strokeDialog;
};
PaintCommandHooks& GetPaintCommandHooks();

class CFillCmd : public CParamCmd<CFillCmd> {
    DECLARE_SERIAL(CFillCmd)
public:
    enum FillType : int { Colour = 0, Pattern = 1 };

    CFillCmd();
    CFillCmd(int fillType, DWORD blendMode, int opacity, bool preserveTransparency, DWORD colour);

    // Fill type, blend mode, opacity, preserve transparency, colour.
    static const CParamSchema<CFillCmd>& Schema();
    // "Fill".
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    // A pattern fill is not replayable: the pattern is no parameter.
    bool IsRecordable() const override { return m_fillType == Colour; }
    bool EditParams() override;
    // NothingDone without a layer, for locked pixels or a non-raster layer's pixels; Cancelled
    // when the dialog is cancelled. A fill type other than 0 and 1 paints nothing.
    int Do() override;

    // The pattern every fill command paints with (not a parameter).
    static void SetFillPattern(Kernel::CPtr<LockedBitmap> pattern);
    static const Kernel::CPtr<LockedBitmap>& GetFillPattern();

private:
    int m_fillType = Colour;
    DWORD m_blendMode = 0;
    int m_opacity = 100;
    bool m_preserveTransparency = false;
    DWORD m_colour = 0xFFFFFF;
};

class CStrokeCmd : public CParamCmd<CStrokeCmd> {
    DECLARE_SERIAL(CStrokeCmd)
public:
    enum Position : int { Outside = 0, Centred = 1, Inside = 2 };

    CStrokeCmd();

    // Width, position, colour, blend mode, opacity, preserve transparency.
    static const CParamSchema<CStrokeCmd>& Schema();
    // "Fill", as the fill.
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    bool EditParams() override;
    // NothingDone without a raster layer or, without a selection, a layer without alpha;
    // Cancelled when the dialog is cancelled.
    int Do() override;

    void SetWidth(int width) { m_width = width; }
    void SetPosition(int position) { m_position = position; }
    void SetColour(DWORD colour) { m_colour = colour; }

private:
    int m_width = 2;
    int m_position = Outside;
    DWORD m_colour = 0;
    DWORD m_blendMode = 0;
    int m_opacity = 100;
    bool m_preserveTransparency = false;
};

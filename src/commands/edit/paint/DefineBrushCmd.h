#pragma once
// CDefineBrushCmd: makes a bitmap brush tip from what the visible layers show in the selection
// (dark pixels paint, light ones do not; outside the selection nothing) and hands it to the
// brush gallery, which asks for its name. CCreatePatternCmd makes a pattern of the picture (on white)
// or of the selected part (transparent outside the selection) for the pattern gallery. Neither
// changes the document nor is an undo step.
#include "platform/kernel/RefCount.h"
#include "src/commands/base/ParamCmd.h"

#include <functional>

class LockedBitmap;
class VirUVBitmapBrushTip;

struct BrushCommandHooks {
    // Takes the new bitmap tip (its source an 8-bit mask, spacing 25) where the program keeps
    // brushes; false when the user cancels. Unset: no brush can be added.
    std::function<bool(VirUVBitmapBrushTip& tip)> addBrush;
    // Asks for the pattern gallery's group and adds the picture there; false when cancelled.
    std::function<bool(LockedBitmap& picture)> addPattern;
};
BrushCommandHooks& GetBrushCommandHooks();

class CDefineBrushCmd : public CCmd {
    DECLARE_SERIAL(CDefineBrushCmd)
public:
    // The largest side of a brush tip.
    static constexpr int kMaxSide = 1000;

    // "Define Brush".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // NothingDone without a selection, for one larger than 1000 x 1000 pixels (with a message)
    // or without a gallery; Cancelled when the user cancels the name.
    int Do() override;

    // The tip's mask of the selection: 255 minus the luminance of what shows there over white.
    static Kernel::CPtr<LockedBitmap> MakeTip(CTavrinDoc& document);
};

class CCreatePatternCmd : public CCmd {
    DECLARE_SERIAL(CCreatePatternCmd)
public:
    // "Create Pattern".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // NothingDone without a document, without a gallery, when the user cancels or when the
    // picture cannot be made (with a message).
    int Do() override;

    // The whole picture over white, or the selected part with transparency outside the selection.
    static Kernel::CPtr<LockedBitmap> MakePicture(CTavrinDoc& document);
};

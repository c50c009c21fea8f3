#pragma once
// CExtractCmd: Cutout Studio. The cutout tool of the crop library cuts the active layer out,
// starting from the selection's mask, and its result replaces the layer's pixels as one undo
// step. The tool is made through a hook, which the program fills once the crop library has a
// cutout tool; tests give a fake one.
#include "src/commands/base/ParamCmd.h"

#include <functional>
#include <memory>

class LockedBitmap;

// What the command asks of the cutout tool.
class ICutoutTool {
public:
    virtual ~ICutoutTool() = default;
    // The layer's pixels and, with a selection, its mask placed at the offset in the layer.
    virtual void SetSourceImage(const LockedBitmap& source, const LockedBitmap* mask, CPoint maskOffset) = 0;
    // Runs the tool modally; true when the user applied a cutout.
    virtual bool DoImage() = 0;
    // 0 when the tool gives no output.
    virtual int GetOutputType() const = 0;
    // The cut-out layer pixels, of the source's size.
    virtual const LockedBitmap* GetOutputImage() const = 0;
};

struct ExtractCommandHooks {
    std::function<std::unique_ptr<ICutoutTool>()> createCutoutTool;
};
ExtractCommandHooks& GetExtractCommandHooks();

class CExtractCmd : public CCmd {
    DECLARE_SERIAL(CExtractCmd)
public:
    // "Extraction".
    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    // NothingDone without a raster layer, for locked pixels or without a cutout tool;
    // Cancelled when the user leaves the tool without a cutout (no empty step then).
    int Do() override;
};

#pragma once
// The Edit menu's clipboard commands. CCopyToClipboardCmd puts the selected text being edited,
// or the selected pixels of the edit target or of all visible layers merged, on the clipboard;
// it is never an undo step. CPasteCmd takes a picture from the clipboard as a new image, as a
// new layer, or into the selection, stretched to the selection's bounds and limited by its
// mask; while text is edited, Into Selection pastes plain text over the text selection. CDeleteCmd clears
// the selected pixels of the edit target, or deletes the active path part.
#include "src/commands/base/ParamCmd.h"

class CPathOwner;

class CCopyToClipboardCmd : public CParamCmd<CCopyToClipboardCmd> {
    DECLARE_SERIAL(CCopyToClipboardCmd)
public:
    CCopyToClipboardCmd();
    explicit CCopyToClipboardCmd(bool merged) : CCopyToClipboardCmd() { m_merged = merged; }

    // Merged.
    static const CParamSchema<CCopyToClipboardCmd>& Schema();
    // "Copy".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // NothingDone without a document or after copying text; Done also when there was no
    // picture to copy.
    int Do() override;

private:
    bool m_merged = false;
};

class CPasteCmd : public CParamCmd<CPasteCmd> {
    DECLARE_SERIAL(CPasteCmd)
public:
    enum Mode : int { AsNewImage = 0, AsNewLayer = 1, IntoSelection = 2 };

    CPasteCmd();
    explicit CPasteCmd(int mode) : CPasteCmd() { m_mode = mode; }

    // Mode.
    static const CParamSchema<CPasteCmd>& Schema();
    // "Paste".
    std::string GetDescription(int) const override;
    // NothingDone when nothing usable was on the clipboard or nothing could be pasted.
    int Do() override;

private:
    int PasteAsNewImage();
    int PasteAsNewLayer(CTavrinDoc& document);
    int PasteIntoLayer(CTavrinDoc& document);
    int PasteIntoRegion(CTavrinDoc& document);

    int m_mode = AsNewImage;
};

class CDeleteCmd : public CCmd {
    DECLARE_SERIAL(CDeleteCmd)
public:
    // "Delete".
    std::string GetDescription(int) const override;
    // With an active path that has items, deletes a path part (see DeletePathPart). Otherwise
    // clears the selected pixels (all without a selection): transparent on a transparent
    // layer, the background colour on an opaque one, the mask background grey on a mask
    // target. NothingDone without a document or layer, or for a colour channel target.
    int Do() override;

private:
    // Without an active item, the active document path; the only item of a vector layer's
    // shape, the whole layer; otherwise the active item.
    int DeletePathPart(CTavrinDoc& document, CPathOwner& owner);
    int ClearPixels(CTavrinDoc& document);
};

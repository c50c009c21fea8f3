#pragma once
// CCanvasSizeCmd: gives the canvas a new size (or adds to it) without resampling, the content
// moved by an anchor (where the old canvas sits in the new one) or by an explicit offset, as
// one undo step. The background layer takes the new canvas, its gained area in the background
// colour; other layers, alpha channels and frame positions move; guides and paths stay.
#include "src/commands/base/ParamCmd.h"

#include "platform/win/Geometry.h"

class CCanvasSizeCmd : public CParamCmd<CCanvasSizeCmd> {
    DECLARE_SERIAL(CCanvasSizeCmd)
public:
    CCanvasSizeCmd() { ResetParams(); }
    // Anchors 0 to 8 read row by row: 0 top-left, 4 centre, 8 bottom-right.
    CCanvasSizeCmd(CSize size, bool relative, int anchor);
    // Moves the content by the offset instead of an anchor.
    CCanvasSizeCmd(CSize size, CPoint offset);
    // Schema 10: width, height, relative, anchor.
    static const CParamSchema<CCanvasSizeCmd>& Schema();

    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    // The canvas size dialog; false when it is cancelled or missing.
    bool EditParams() override;
    void CopyFrom(const CCmd& other) override;
    // NothingDone without a document, Cancelled when the dialog is.
    int Do() override;

    // How far the content moves when a canvas of the document's size becomes newSize with the
    // anchor; halves round toward zero.
    static CPoint GetAnchorOffset(CSize oldSize, CSize newSize, int anchor);
    // The change itself, with its undo records added to the command.
    void ResizeCanvas(CTavrinDoc& document, CSize newSize, CPoint offset);

    int m_width = 0;
    int m_height = 0;
    bool m_relative = false;
    int m_anchor = 4;
    CPoint m_offset;
    bool m_useOffset = false;
};

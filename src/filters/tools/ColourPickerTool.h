#pragma once
// The tools of the colour-range preview view of the Replace Colour and Colour Range dialogs:
// CFilterTool reads the colour of the active layer under the pointer and formats a read-out;
// CColourPickerTool picks the colours under a press and a drag into the dialog's CIELAB
// range (set, add or subtract) and has the dialog refresh its preview at the release.
#include "src/view/toolbase/DlgTool.h"

#include <string>

class CReplaceColourParams;
class CTavrinDoc;
namespace Kernel {
class CBaseBitmap;
}

// What the tools need of the colour-range view and the dialog that owns it.
class IColourRangeToolView : public IDlgToolWindow {
public:
    virtual CTavrinDoc* GetToolDocument() const = 0;
    virtual CPoint ViewToDoc(CPoint viewPoint) const = 0;
    // The pointer's position in the view's client coordinates.
    virtual CPoint GetPointerPosition() const = 0;
    virtual CReplaceColourParams* GetColourRangeParams() const = 0;
    virtual void RefreshPreview() = 0;
};

class CFilterTool : public CDlgTool {
public:
    explicit CFilterTool(IColourRangeToolView* view) : m_view(view) {}
    IDlgToolWindow* GetWnd() const override { return m_view; }
    bool GetCursor(Qt::CursorShape&) override { return false; }

    // The colour (0x00BBGGRR) of the active layer's pixel under the view point; 0 off the
    // layer's pixels or for a pixel kind without colour.
    DWORD GetColourAt(CPoint viewPoint) const;
    // "Pos: x, y   RGB: r g b" for the pointer over the document; empty elsewhere.
    bool GetStatusText(std::string& text) const;

    // The colour of one pixel of a bitmap: 8-bit blue-green-red, CMYK and grey kinds.
    static DWORD ColourOfPixel(const Kernel::CBaseBitmap& bitmap, CPoint pixel);
    static std::string ReadOut(CPoint docPoint, DWORD colour);

protected:
    IColourRangeToolView* View() const { return m_view; }

private:
    IColourRangeToolView* m_view;
};

class CColourPickerTool : public CFilterTool {
public:
    enum Mode { Set = 0, Add = 1, Subtract = 2 };

    using CFilterTool::CFilterTool;
    void SetPickMode(int mode) { m_pickMode = mode; }
    int GetPickMode() const { return m_pickMode; }
    bool GetCursor(Qt::CursorShape& cursor) override;
    void BeginTracking(UINT flags, CPoint point) override { BeginDragInMode(1, flags, point); }
    void OnBeginTrack() override { PickAt(GetStartPoint()); }
    void Track(UINT) override { PickAt(GetCurrentPoint()); }
    void EndTrack(UINT flags) override;

    // Puts the colour under the view point into the range by the pick mode.
    void PickAt(CPoint viewPoint);

private:
    int m_pickMode = Set;
};

#pragma once
// CReplaceColourView: the preview of the Replace Colour dialog: the active layer fitted into
// the view over the transparency chequerboard, unchanged (mode 0) or as the grey weight of
// the colour match (mode 2). Mouse input goes to its current dialog tool (the colour picker),
// which reads the document through it; the picker's refresh goes to the dialog.
#include "src/filterdialogs/common/ImagePreviewWnd.h"
#include "src/filters/tools/ColourPickerTool.h"
#include "platform/ui/Wnd.h"

#include <functional>

class CReplaceColourParams;
class CTavrinDoc;
class LockedBitmap;

class CReplaceColourView : public CImagePreviewWnd, public CWnd, public IColourRangeToolView {
public:
    static constexpr int kShowImage = 0;
    static constexpr int kShowSelection = 2;

    CReplaceColourView(CTavrinDoc* document, CReplaceColourParams* params, int mode, QWidget* parent = nullptr);
    ~CReplaceColourView() override;

    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    void SetTool(CDlgTool* tool) { m_tool = tool; }
    CDlgTool* GetTool() const { return m_tool; }
    // Renders the shown picture again from the document and the parameters.
    void Refresh();
    // The picture shown (the layer's pixels or the weights); null without a layer.
    const LockedBitmap* GetShown() const { return m_shown.get(); }
    // Called when the picker ends a drag.
    std::function<void()> onRefreshPreview;

    // IColourRangeToolView
    CWnd& GetToolWindow() override { return *this; }
    void HideToolFeedback(int) override { ++m_hidden; }
    void ShowToolFeedback(int) override { --m_hidden; }
    int GetToolFeedbackHideCount() const override { return m_hidden; }
    CTavrinDoc* GetToolDocument() const override { return m_document; }
    CPoint ViewToDoc(CPoint viewPoint) const override;
    CPoint GetPointerPosition() const override;
    CReplaceColourParams* GetColourRangeParams() const override { return m_params; }
    void RefreshPreview() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Fits the document, enlarged by 20 pixels on every side, into the view.
    void Fit();

    CTavrinDoc* m_document;
    CReplaceColourParams* m_params;
    int m_mode;
    CDlgTool* m_tool = nullptr;
    int m_hidden = 1;
    Kernel::CPtr<LockedBitmap> m_shown;
    double m_scale = 1;
};

#pragma once
// CPrintLayoutView: a print layout as pages on a grey ground. The select tool selects, moves and
// sizes pictures with the mouse and keys; an information bar along the bottom pages through
// the layout. Page geometry comes from a CTileLayout; drawing from CPrintLayoutViewRenderer.
#include "src/print/PrintLayoutDoc.h"
#include "src/print/TileModels.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/grid/SnapGrid.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/scroll/BaseScrollView.h"

#include <QImage>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CCmdUI;
class CInfoWnd;
class QPageLayout;
class CKPrintInfo;
class CPrintSelectTool;

// Snapping in the layout view: to the snap grid, within the first page.
class CPrintLayoutViewConstrainMan : public CConstrainMan {
public:
    explicit CPrintLayoutViewConstrainMan(const class CPrintLayoutView& view) : m_view(view) {}
    bool AreGuidesVisible() const override { return true; }
    bool IsSnapEnabled() const override { return true; }
    bool SnapToGrid() const override;
    bool SnapToGuides() const override { return false; }
    bool SnapToEdges() const override { return false; }
    CSize GetCanvasSize() const override;
    const CGuides* GetGuides(bool) const override { return nullptr; }
    const CSnapGrid* GetSnapGrid() const override;
    O2DLtGeneral GetViewTransform() const override;

private:
    const CPrintLayoutView& m_view;
};

class CPrintLayoutView : public CBaseScrollView {
public:
    static constexpr COLORREF kGroundColour = 0x9F9F9F;
    // Commands of the view and its information bar.
    static constexpr UINT kCancelTracking = 12222;
    static constexpr UINT kNextPage = 12686;
    static constexpr UINT kPreviousPage = 12687;
    static constexpr UINT kPrint = 12163;
    static constexpr UINT kPrintSetup = 12164;

    // settings: the print settings of the studio (poster tiles), or none.
    explicit CPrintLayoutView(CKPrintInfo* settings, QWidget* parent = nullptr);
    ~CPrintLayoutView() override;

    void SetLayoutDocument(CPrintLayoutDoc* layout);
    CPrintLayoutDoc* GetLayout() const { return m_layout; }
    const CTileLayout* GetTileLayout() const { return m_tileLayout.get(); }
    CPrintSelectTool& GetTool() const { return *m_tool; }
    CInfoWnd& GetInfoBar() const { return *m_infoBar; }
    CSnapGrid& GetSnapGrid() { return m_snapGrid; }
    const CSnapGrid& GetSnapGrid() const { return m_snapGrid; }
    CConstrainMan& GetConstrainMan() { return m_constrain; }

    // Shows the bar unless in print-layout mode, takes the unit of print layouts ("MIPUnits")
    // and zooms to show every page.
    void RefreshLayout();
    // Lengths are 1440ths of an inch, shown and typed in the unit on both axes; the snap grid
    // reads its settings again.
    void SetUnits(int unit);
    void GetViewInsets(CRect& insets) const override;

    CLayoutPicture* GetSelectedPicture() const { return m_selected; }
    int GetSelectedPage() const { return m_selectedPage; }
    void Select(CLayoutPicture* picture, int page);
    // The picture of a spread under a view point, the earliest in the spread; none: (null, -1).
    std::pair<CLayoutPicture*, int> HitTestPicture(CPoint point) const;
    int GetPageAt(CPoint point) const;
    O2DLtGeneral GetViewToPageTransform(int page) const;
    O2DLtGeneral GetPageToViewTransform(int page) const;

    // A picture's raster as an image, converted once and kept until the pictures change.
    const QImage& PictureImage(const Kernel::CPtr<LockedBitmap>& raster);

    // The tool's handles and frame are drawn while the count is 0.
    void HideFeedback();
    void ShowFeedback();
    void InvalidateSelection();

    // The layout takes the printer's paper and unprintable margins (1440 an inch).
    void ApplyPrinterPaper(const QPageLayout& paper);
    // The layout's paper and printable margins as a printer's page layout.
    QPageLayout LayoutPaper() const;
    // The print settings read the current printer's metrics again; nothing without a printer.
    void RefreshPrinterMetrics();

    // The window around the view (the print studio) hears every update after the view.
    std::function<void(LPARAM hint)> onLayoutUpdate;

    void OnUpdate(IDocumentView* sender, LPARAM hint, CObject* hintObject) override;
    void OnInitialUpdate() override;

protected:
    void OnDraw(CDC* dc) override;
    void OnSize() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnCancelTracking();
    // The print sheet, then the job's sheets on the current printer.
    void OnFilePrint();
    void OnUpdateFilePrint(CCmdUI* cmdUI);
    // The current printer's page setup; the layout takes the paper it confirms.
    void OnFilePrintSetup();
    void OnNextPage();
    void OnPreviousPage();
    void UpdateCursor();
    // The snap grid's colour, visibility and spacing from the preferences of print layouts.
    void ReadGridPreferences();
    friend class CPrintSelectTool;

    CKPrintInfo* m_settings;
    CPrintLayoutDoc* m_layout = nullptr;
    std::unique_ptr<CTileLayout> m_tileLayout;
    std::unique_ptr<CPrintSelectTool> m_tool;
    CLayoutPicture* m_selected = nullptr;
    int m_selectedPage = -1;
    CSnapGrid m_snapGrid;
    CPrintLayoutViewConstrainMan m_constrain;
    int m_feedbackHidden = 0;
    // Held with their rasters, so that a raster's address names one image while it is here.
    std::vector<std::pair<Kernel::CPtr<LockedBitmap>, QImage>> m_pictureImages;
    CInfoWnd* m_infoBar; // a child widget

    DECLARE_MESSAGE_MAP()
};

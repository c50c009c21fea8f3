#pragma once
// CColourGalleryWnd: the gallery of stored tone curves of the contour pages, an item window
// whose cells show each entry as a colour ramp from one spline (grey) or three (red, green,
// blue). Its context menu deletes the selected entry.
#include "platform/kernel/Spline.h"
#include "src/dialogs/controls/ItemWnd.h"

#include <vector>

constexpr UINT ID_GALLERY_DELETE = 12101;

class CColourGalleryWnd : public CItemWnd {
public:
    explicit CColourGalleryWnd(QWidget* parent = nullptr) : CItemWnd(parent) {}

    std::vector<Kernel::CSpline> m_splines; // one per entry in grey mode, else three
    bool m_grey = false;
    double m_inputMin = 0, m_inputMax = 1;
    double m_outputMin = 0, m_outputMax = 1;

    int GetItemCount() const override;
    CSize GetCellSize() const override;
    void DrawItem(QPainter& painter, int index, const CRect& cell, const CRect& update) override;
    void AddContextMenuItems(QMenu& menu, int index) override;

    // The colour of a ramp at column x of a cell; throws for an index outside the entries.
    COLORREF RampColour(int index, int x, const CRect& ramp) const;
    // Selects the first entry with these splines (without telling the parent), or none.
    void SelectMatching(const std::vector<Kernel::CSpline>& splines);
    void DeleteSelected();

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int SplinesPerEntry() const { return m_grey ? 1 : 3; }
};

/*
 * Shows stored splines as colour ramps, one row per entry, and lets the user delete the selected
 * one. Entries have no objects of their own: entry i is the run of one or three splines starting
 * at i times SplinesPerEntry in m_splines, so m_grey must agree with how that vector was filled.
 * Painting, matching and deletion all use this layout.
 */
#include "src/dialogs/controls/ColourGalleryWnd.h"

#include "platform/common/ResString.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/dialogs/controls/ControlsStrings.h"
#include "src/util/Helpers.h"

#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <stdexcept>

namespace {
constexpr UINT IDS_GALLERY_DELETE = 746;
constexpr int kGalleryCellHeight = 16;
} // namespace

// Integer division leaves an incomplete last group out of the count: seven splines in colour mode
// make two entries.
int CColourGalleryWnd::GetItemCount() const { return int(m_splines.size()) / SplinesPerEntry(); }

CSize CColourGalleryWnd::GetCellSize() const
{
    // The client width: a shown scroll bar is not part of it.
    const QScrollBar* bar = GetScrollBar();
    const int client = width() - (bar && bar->isVisible() ? bar->width() : 0);
    return CSize(std::max(1, client), kGalleryCellHeight);
}

COLORREF CColourGalleryWnd::RampColour(int index, int x, const CRect& ramp) const
{
    if (index < 0 || index >= GetItemCount()) throw std::invalid_argument("gallery index");
    // The last column, right - 1, maps exactly to m_inputMax. For a ramp from 2 to 103 the span is
    // 100, so column 52 gives the middle of the input range. A one-column ramp uses m_inputMin.
    const double span = ramp.right - 1 - ramp.left;
    const double t = m_inputMin + (m_inputMax - m_inputMin) * (span > 0 ? (x - ramp.left) / span : 0);
    auto level = [&](int channel) {
        const Kernel::CSpline& spline = m_splines[size_t(index * SplinesPerEntry() + channel)];
        const double value = spline.m_linear ? spline.LinearInterpolate(t) : spline.CubicInterpolate(t);
        // Equal output bounds would divide by zero, so such a ramp is black. The clamp below
        // catches curve values outside the bounds before they are cut to a byte.
        const double out = m_outputMax != m_outputMin ? (value - m_outputMin) * 255 / (m_outputMax - m_outputMin) : 0;
        return BYTE(std::clamp(RoundToInt(out), 0, 255));
    };
    if (m_grey) return RGB(level(0), level(0), level(0));
    return RGB(level(0), level(1), level(2));
}

void CColourGalleryWnd::DrawItem(QPainter& painter, int index, const CRect& cell, const CRect& update)
{
    if (index == GetSelectedIndex())
        painter.fillRect(QRect(cell.left, cell.top, cell.Width() + 1, cell.Height() + 1), palette().color(QPalette::Highlight));
    const CRect ramp(cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2);
    // Limits the work to columns inside the area being updated; the colours still depend on the
    // whole ramp, so a partial repaint matches a full one.
    for (int x = std::max(ramp.left, update.left); x < std::min(ramp.right, update.right); ++x) {
        painter.setPen(QColorFromRef(RampColour(index, x, ramp)));
        painter.drawLine(x, ramp.top, x, ramp.bottom - 1);
    }
}

void CColourGalleryWnd::AddContextMenuItems(QMenu& menu, int)
{
    QAction* remove = menu.addAction(QString::fromStdString(OCResString(IDS_GALLERY_DELETE, ControlsStrings::Module()).str()));
    remove->setData(ID_GALLERY_DELETE);
}

void CColourGalleryWnd::SelectMatching(const std::vector<Kernel::CSpline>& splines)
{
    const size_t per = size_t(SplinesPerEntry());
    for (int entry = 0; entry < GetItemCount(); ++entry) {
        // Too few splines for one entry match nothing and clear the selection; extra ones beyond
        // the first group are ignored.
        if (splines.size() < per) break;
        if (std::equal(splines.begin(), splines.begin() + long(per), m_splines.begin() + long(size_t(entry) * per))) {
            SetSelectedIndex(entry);
            return;
        }
    }
    SetSelectedIndex(-1);
}

void CColourGalleryWnd::DeleteSelected()
{
    const int selected = GetSelectedIndex();
    // The selection is dropped while its index still names an existing entry, before the erase
    // shifts the later ones.
    SetSelection(-1, false);
    if (selected >= 0) {
        const auto first = m_splines.begin() + long(selected * SplinesPerEntry());
        m_splines.erase(first, first + SplinesPerEntry());
    }
    const int count = GetItemCount();
    // The entry that moved into the gap is selected, or the new last one: of five entries,
    // deleting index 1 selects 1 and deleting index 4 selects 3.
    if (count > 0) SetSelection(std::min(selected, count - 1), true);
    update();
}

bool CColourGalleryWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(DWORD(wParam)) != ID_GALLERY_DELETE) return CItemWnd::OnCommand(wParam, lParam);
    DeleteSelected();
    return true;
}

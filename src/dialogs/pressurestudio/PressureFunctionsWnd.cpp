/*
 * Builds a picture control with its drop-down lists for each express key, ring and strip of one
 * tablet, paints them, and passes a choice in a list on to the tablet helper. SelectTablet creates
 * the controls and numbers their lists in one run; FindListOwner later counts through m_controls
 * in the same order to turn a command's id back into a control and a function. The order of
 * m_controls and the number of ids per control must therefore agree in both. Changes on the tablet
 * itself come in through RefreshChangedControls, which compares the controls with the helper's
 * record.
 */
#include "src/dialogs/pressurestudio/PressureFunctionsWnd.h"

#include "platform/common/Assert.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/tablet/TabletFunctionTables.h"
#include "src/tablet/TabletHelper.h"

#include <QPainter>

#include <cstdio>

namespace {

constexpr const char* kModule = "PressureFunctionsWnd";

QImage Picture(int id)
{
    return QImage(QStringLiteral(":/bitmaps/%1.png").arg(id));
}

std::string Caption(const char* format, int number)
{
    // A longer text is cut to 31 characters, and snprintf still ends it with a null.
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

CTabletFunction Row(int index, const std::string& caption, bool active)
{
    CTabletFunction row;
    row.SetIndex(index);
    row.SetCaption(caption);
    row.SetActive(active);
    return row;
}

// The cells of keys or strips: two columns from two controls on, filled top to bottom.
struct ColumnCells {
    // Rows are rounded up: 5 controls give 2 columns and (5 + 1) / 2 = 3 rows. The count must not
    // be 0, since rows would be 0 and Advance divides by it; the callers test for empty lists.
    // Members are initialised in the order they are declared, so columns must stay before rows and
    // width, and width before cell.
    ColumnCells(const CRect& area, int top, size_t count)
        : columns(count >= 2 ? 2 : 1), rows(int((count + size_t(columns) - 1) / size_t(columns))),
          width(area.Width() / columns - 5), sectionTop(top), cell(area.left, top, area.left + width, area.bottom)
    {
    }
    // The next cell below the control, or at the top of the next column after every rows-th.
    void Advance(const CRect& bounds, int placed)
    {
        cell.top = bounds.bottom + 4;
        // The number placed counts from 1 and includes the control just laid out. In an area 300
        // wide, a cell is 300 / 2 - 5 = 145 wide and the second column starts 155 further right,
        // so it ends exactly at the area's right edge.
        if (placed % rows == 0) {
            cell.top = sectionTop;
            cell.OffsetRect(width + 10, 0);
        }
    }
    int columns;
    int rows;
    int width;
    int sectionTop;
    CRect cell;
};

} // namespace

CPressureFunctionsWnd::CPressureFunctionsWnd(CTabletHelper* helper, std::function<void()> modified)
    : CWnd(this), m_helper(helper), m_modified(std::move(modified)), m_keyActive(Picture(4445)), m_keyNormal(Picture(4446)),
      m_ringActive(Picture(4447)), m_ringNormal(Picture(4448)), m_stripActive(Picture(4449)), m_stripNormal(Picture(4450))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Members are destroyed before the QWidget base, so the controls go while the window that was
// handed to their lists still exists.
CPressureFunctionsWnd::~CPressureFunctionsWnd() = default;

bool CPressureFunctionsWnd::CreateFromPlaceholder(CDialog& dialog, UINT id)
{
    if (!dialog.SubclassDlgItem(id, *this)) return false;
    hide();
    return true;
}

void CPressureFunctionsWnd::SelectTablet(unsigned tablet)
{
    // The old controls go first, so an early return below leaves an empty page and not the lists
    // of another tablet.
    m_controls.clear();
    m_tablet = tablet;
    update();
    CRect area;
    GetClientRect(&area);
    // Negative values shrink the rectangle, by 10 at the left and right and by 5 at the top and
    // bottom.
    area.InflateRect(-10, -5, -10, -5);
    if (area.IsRectEmpty() || !m_helper || tablet >= m_helper->GetDeviceCount()) return;
    const TabletDeviceState& record = m_helper->GetDevice(tablet);
    const CTabletMapper& map = m_helper->GetTabletMap();
    // Gives the command the mapper holds for one function of a control, or -1 when it finds none.
    const auto command = [&](UINT type, size_t control, size_t function) {
        TabletCommand found;
        return map.FindCommand(tablet, type, DWORD(control), DWORD(function), found) ? int(found.Command) : -1;
    };
    UINT nextId = kFirstListId;
    // The lowest edge used so far, plus a gap of 8. Each section starts 25 below it to leave room
    // for the heading, whose line paintEvent places 25 below the last control, so the controls
    // begin 8 under that line. The distances here and in paintEvent must change together.
    int sectionBottom = area.top;

    if (!record.expressKeys.empty()) {
        ColumnCells cells(area, sectionBottom + 25, record.expressKeys.size());
        for (size_t i = 0; i < record.expressKeys.size(); ++i) {
            auto key = std::make_unique<CTabletControlExpKey>();
            key->Init(int(i), m_keyActive, m_keyNormal);
            key->AddFunction(Row(0, Caption("Key %d: ", int(i) + 1), record.expressKeys[i].pressed));
            key->Layout(cells.cell);
            key->CreateFunctionCombo(nextId++, this, command(WTX_EXPKEYS2, i, 0));
            sectionBottom = std::max(sectionBottom, int(key->GetBounds().bottom) + 8);
            // The bounds are read before the move below, after which key is empty.
            cells.Advance(key->GetBounds(), int(i) + 1);
            m_controls.push_back(std::move(key));
        }
    }

    // Rings and strips get one row and one list per mode.
    const auto makeTouch = [&](std::unique_ptr<CTabletControlTouchBase> control, UINT type, size_t i,
                               const TouchControlState& state, const CRect& place) {
        // Rows and commands are filled in the same loop, so entry m of both belongs to mode m.
        control->SetRange(state.minimum, state.maximum);
        control->SetPosition(state.lastPosition);
        control->SetTouching(state.touching);
        std::vector<int> commands;
        for (size_t m = 0; m < state.modes.size(); ++m) {
            control->AddFunction(Row(int(m), Caption("Mode %d: ", int(m) + 1), state.modes[m].active));
            commands.push_back(command(type, i, m));
        }
        control->Layout(place);
        control->CreateModeCombos(nextId, this, commands);
        // Uses up one id per mode. FindListOwner counts the rows added above, so the two numbers
        // must stay equal.
        nextId += UINT(state.modes.size());
        sectionBottom = std::max(sectionBottom, int(control->GetBounds().bottom) + 8);
        // A copy, because the control is moved away before the caller uses its bounds.
        const CRect bounds = control->GetBounds();
        m_controls.push_back(std::move(control));
        return bounds;
    };

    if (!record.touchRings.empty()) {
        int top = sectionBottom + 25;
        for (size_t i = 0; i < record.touchRings.size(); ++i) {
            auto ring = std::make_unique<CTabletControlTouchRing>();
            ring->Init(int(i), m_ringActive, m_ringNormal);
            // Rings take the full width, one below the other, each starting 8 under the one
            // before.
            top = int(makeTouch(std::move(ring), WTX_TOUCHRING, i, record.touchRings[i],
                                CRect(area.left, top, area.right, area.bottom)).bottom) + 8;
        }
    }

    if (!record.touchStrips.empty()) {
        ColumnCells cells(area, sectionBottom + 25, record.touchStrips.size());
        for (size_t i = 0; i < record.touchStrips.size(); ++i) {
            auto strip = std::make_unique<CTabletControlTouchStrip>();
            strip->Init(int(i), m_stripActive, m_stripNormal);
            // The strip is laid out in the current cell before Advance moves that cell on.
            cells.Advance(makeTouch(std::move(strip), WTX_TOUCHSTRIP, i, record.touchStrips[i], cells.cell), int(i) + 1);
        }
    }
}

void CPressureFunctionsWnd::RefreshChangedControls()
{
    // The tablet number is kept even when SelectTablet found it out of range, so it is tested
    // again here.
    if (!m_helper || m_tablet >= m_helper->GetDeviceCount()) return;
    const TabletDeviceState& record = m_helper->GetDevice(m_tablet);
    for (const auto& control : m_controls)
        if (control->UpdateState(record)) InvalidateRect(control->GetLabelRect());
}

// A control of type 8 counts as one id, any other as one per row. With two controls of type 8
// followed by one with 4 rows, the ids are 18000, 18001 and 18002 to 18005, so 18004 gives the
// third control and function 2. When no list has the id, both outputs stay as they were.
bool CPressureFunctionsWnd::FindListOwner(UINT id, CTabletControl*& control, int& function) const
{
    UINT next = kFirstListId;
    for (const auto& candidate : m_controls) {
        const UINT count = candidate->GetControlType() == 8 ? 1 : UINT(candidate->GetRows().size());
        if (id >= next && id < next + count) {
            control = candidate.get();
            function = int(id - next);
            return true;
        }
        next += count;
    }
    return false;
}

CComboBox* CPressureFunctionsWnd::FindList(UINT id) const
{
    CTabletControl* control = nullptr;
    int function = 0;
    if (!FindListOwner(id, control, function)) return nullptr;
    if (const auto* key = dynamic_cast<const CTabletControlExpKey*>(control)) return key->GetCombo();
    if (const auto* touch = dynamic_cast<const CTabletControlTouchBase*>(control))
        return size_t(function) < touch->GetCombos().size() ? touch->GetCombos()[size_t(function)].get() : nullptr;
    return nullptr;
}

void CPressureFunctionsWnd::OnFunctionSelected(UINT id)
{
    CTabletControl* control = nullptr;
    int function = 0;
    CComboBox* list = FindList(id);
    // FindList gives only the list, so the owner is looked up again for its index and function.
    if (!list || !FindListOwner(id, control, function) || !m_helper) {
        OCAssertFailed("Verify failed", kModule, __FILE__, __LINE__);
        return;
    }
    const int type = control->GetControlType();
    if (type != int(WTX_EXPKEYS2) && type != int(WTX_TOUCHRING) && type != int(WTX_TOUCHSTRIP)) {
        OCAssertFailed("Verify failed", kModule, __FILE__, __LINE__);
        return;
    }
    // The callback runs once the list and type are known to be valid, and before the helper gets
    // the change. It also runs when the choice leads to no command.
    if (m_modified) m_modified();
    const int selected = list->GetCurSel();
    // Stays -1 and is passed on as such when nothing is selected or the selection lies past the
    // end of the table.
    int command = -1;
    if (type == int(WTX_EXPKEYS2)) {
        // The position in the list is the index into the table, so the list's entries must be in
        // the table's order.
        const TabletControlExpressKeyMap keys;
        if (selected >= 0 && size_t(selected) < keys.size()) command = keys[size_t(selected)].command;
    } else {
        const TabletControlTouchMap touches;
        // A choice for a ring or strip is passed on by its increase command alone.
        if (selected >= 0 && size_t(selected) < touches.size()) command = touches[size_t(selected)].increaseCommand;
    }
    m_helper->ReassignFunction(m_tablet, UINT(type), unsigned(control->GetIndex()), unsigned(function), command);
}

bool CPressureFunctionsWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // An id in this range may still belong to no list; OnFunctionSelected then asserts and changes
    // nothing.
    if (HIWORD(wParam) == CBN_SELCHANGE && id >= kFirstListId && id <= kLastListId) {
        OnFunctionSelected(id);
        return true;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CPressureFunctionsWnd::DrawHeading(QPainter& painter, int y, const char* heading) const
{
    painter.setPen(QColor(kHeadingLineColour));
    painter.drawLine(8, y, width() - 1 - 8, y);
    painter.setPen(QColor(CTabletControl::kTextColour));
    // The y given to drawText is the baseline, so the text is raised by the descent plus 1 to keep
    // the tails of letters off the line.
    painter.drawText(10, y - painter.fontMetrics().descent() - 1, QString::fromUtf8(heading));
}

void CPressureFunctionsWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_helper) return;
    painter.setPen(palette().color(QPalette::Highlight).lighter(150));
    // The outline is drawn one pixel past the rectangle's width and height, so without the -1 its
    // right and bottom edges would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    int y = 20;
    // The types come in the order in which SelectTablet lays out the sections, since y only moves
    // downwards.
    for (const int type : {int(WTX_EXPKEYS2), int(WTX_TOUCHRING), int(WTX_TOUCHSTRIP)}) {
        bool first = true;
        for (const auto& control : m_controls) {
            if (control->GetControlType() != type) continue;
            // The heading comes with the first control of its type, so a type without controls
            // gets none.
            if (first)
                DrawHeading(painter, y, type == int(WTX_EXPKEYS2) ? "ExpressKeys" : type == int(WTX_TOUCHRING) ? "Touch Rings" : "Touch Strips");
            first = false;
            control->Draw(painter);
            // Two columns can end at different heights, so the lowest control decides where the
            // next heading goes.
            y = std::max(y, int(control->GetBounds().bottom) + 25);
        }
    }
}

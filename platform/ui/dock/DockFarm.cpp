/*
 * Keeps the docking layout of a QMainWindow as two halves: the window knows where the panes lie
 * and how they are tabbed, while the farm remembers how large each field should be. Heights go out
 * to the window through ApplyField, and sizes that the user drags come back through KeepFieldSize,
 * unless the field is folded, locked or still settling. Size limits and the fitting of sheds are
 * worked out again on each UpdateLayout. Saving and loading combine the window's own state blob
 * with the farm's fields and panes, and loading checks the values before it touches the window.
 */
#include "platform/ui/dock/DockFarm.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/ui/dock/DockLayoutCheck.h"
#include "platform/ui/dock/DockRenderer.h"
#include "platform/ui/dock/FarmSplitters.h"

#include <QLayout>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTabBar>

#include <algorithm>

namespace OUI::Dock {

namespace {

// The setters clamp a height to this bound, while SetProperties refuses a stored height above it.
constexpr int kMaxFieldHeight = 10000;
// 4 << 20 is 4,194,304 bytes; a larger layout blob is refused before it is parsed.
constexpr std::size_t kMaxLayoutBytes = 4u << 20;
constexpr const char* kProfileFork = "DockFarm";
constexpr const char* kLayoutBlob = "Layout";
constexpr const char* kFieldsList = "Fields";
constexpr const char* kPanesList = "Panes";

// NoDockWidgetArea doubles as the answer "no such field", which CreateField and AddShed test for.
Qt::DockWidgetArea FieldArea(int id)
{
    switch (id) {
    case kFieldLeft: return Qt::LeftDockWidgetArea;
    case kFieldRight: return Qt::RightDockWidgetArea;
    case kFieldBottom: return Qt::BottomDockWidgetArea;
    default: return Qt::NoDockWidgetArea;
    }
}

// The inverse of FieldArea. The top area and no area both give 0, an id CreateField refuses, so
// looking it up finds no field.
int AreaField(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea: return kFieldLeft;
    case Qt::RightDockWidgetArea: return kFieldRight;
    case Qt::BottomDockWidgetArea: return kFieldBottom;
    default: return 0;
    }
}

Pane* TabPane(const QTabBar* bar, int index)
{
    // Qt keeps the address of a tab's dock widget in the tab's data. The dynamic cast gives null
    // for a dock widget that is not a Pane, so callers must expect null.
    return dynamic_cast<Pane*>(reinterpret_cast<QDockWidget*>(bar->tabData(index).value<quintptr>()));
}

// The frame's tab bar that shows the pane, or null. The window regroups its tab bars when
// it lays itself out, so it does that first.
QTabBar* FindTabBar(const QMainWindow& frame, const Pane* pane, int* index)
{
    if (QLayout* layout = frame.layout()) layout->activate();
    // Direct children only, so that a tab bar inside some pane's content is not taken for one of
    // the window's.
    for (QTabBar* bar : frame.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        // The window keeps tab bars it no longer uses as hidden children, and their tabs may be
        // out of date.
        if (bar->isHidden()) continue;
        for (int i = 0; i < bar->count(); ++i)
            if (TabPane(bar, i) == pane) {
                if (index) *index = i;
                return bar;
            }
    }
    return nullptr;
}

// Where the frame's toolbars lie: each area's toolbars in order, rows broken where the frame
// breaks them, and whether each is shown. Restoring a dock state puts every toolbar the state
// does not name at the end of its area's first row; putting them back keeps the rows.
class ToolBarRows {
public:
    explicit ToolBarRows(QMainWindow& frame) : m_frame(frame)
    {
        // The sort below goes by the toolbars' positions, so pending layout work must be done
        // first.
        if (QLayout* layout = frame.layout()) layout->activate();
        for (QToolBar* bar : frame.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
            const Qt::ToolBarArea area = frame.toolBarArea(bar);
            // A floating toolbar is left out, or PutBack would dock it.
            if (area == Qt::NoToolBarArea || bar->isFloating()) continue;
            // Asking isHidden rather than isVisible records a toolbar as shown even while the
            // frame itself is not yet on screen.
            m_bars.push_back({bar, area, frame.toolBarBreak(bar), !bar->isHidden()});
        }
        // Along each area: rows first, then the place in the row.
        std::stable_sort(m_bars.begin(), m_bars.end(), [](const Placed& a, const Placed& b) {
            // Grouping by area lets PutBack tell the first toolbar of an area by looking at the
            // entry before it.
            if (a.area != b.area) return a.area < b.area;
            const QPoint p = a.bar->pos(), q = b.bar->pos();
            const bool across = a.area == Qt::TopToolBarArea || a.area == Qt::BottomToolBarArea;
            // In the top area, toolbars at (200,0), (0,30) and (0,0) sort to (0,0), (200,0),
            // (0,30): by row, then along it. In the side areas the rows are columns, so x comes
            // first.
            return across ? std::pair(p.y(), p.x()) < std::pair(q.y(), q.x()) : std::pair(p.x(), p.y()) < std::pair(q.x(), q.y());
        });
    }
    void PutBack() const
    {
        for (std::size_t i = 0; i < m_bars.size(); ++i) {
            const Placed& placed = m_bars[i];
            // A break goes to the end of its area, so it must be added before the toolbar that
            // begins the new row. The first toolbar of an area needs none.
            if (placed.rowBreak && i > 0 && m_bars[i - 1].area == placed.area) m_frame.addToolBarBreak(placed.area);
            // Adding a toolbar the frame already has moves it to the end of the area, so going
            // through the sorted list rebuilds the order.
            m_frame.addToolBar(placed.area, placed.bar);
        }
        // Taken out and put back, a toolbar hides.
        for (const Placed& placed : m_bars) placed.bar->setVisible(placed.shown);
    }

private:
    // One docked toolbar as it was found; rowBreak means that the frame starts a new row before
    // it.
    struct Placed {
        QToolBar* bar;
        Qt::ToolBarArea area;
        bool rowBreak, shown;
    };
    QMainWindow& m_frame;
    std::vector<Placed> m_bars;
};

} // namespace

Farm::Farm(QMainWindow& frame) : m_frame(frame) {}

Farm::~Farm()
{
    // The splitters refer to the farm and draw with its renderer, so they go while both still
    // exist. The panes are not deleted here; they just lose their pointer to the farm.
    m_splitters.reset();
    for (Pane* pane : m_panes) pane->SetFarm(nullptr);
}

std::unique_ptr<Renderer> Farm::CreateRenderer() { return std::make_unique<Renderer>(this); }

// Null until InstallRenderer when no custom renderer was given.
Renderer* Farm::GetRenderer() const { return m_customRenderer ? m_customRenderer : m_ownRenderer.get(); }

void Farm::InstallRenderer()
{
    // A second call does nothing, and the splitters are bound to the renderer chosen here, so a
    // custom renderer has to be set before the first call.
    if (m_splitters) return;
    if (!m_customRenderer) m_ownRenderer = CreateRenderer();
    m_splitters = std::make_unique<FarmSplitters>(*this, m_frame, *GetRenderer());
    // Panes registered earlier are caught up with here; RegisterPane hands over the later ones
    // itself.
    for (Pane* pane : m_panes) m_splitters->Watch(*pane);
    m_splitters->PlaceButtons();
}

void Farm::SettleFields()
{
    // Folded fields are left out, as they have no open height to reach.
    for (Field& field : m_fields) field.settling = !IsFieldCollapsed(field.id);
}

void Farm::EndSettling()
{
    for (Field& field : m_fields) field.settling = false;
}

QWidget* Farm::GetFieldButton(int id) const { return m_splitters ? m_splitters->GetButton(id) : nullptr; }

void Farm::SetExpandFullBar(bool on)
{
    m_bExpandFullBar = on;
    if (m_splitters) m_splitters->PlaceButtons();
}

void Farm::SetFieldCollapsed(int id, bool collapsed)
{
    Field* field = FindField(id);
    // Folding a folded field must stop here, or its title bar height would overwrite the height it
    // should come back at.
    if (!field || collapsed == IsFieldCollapsed(id)) return;
    if (collapsed) {
        field->openHeight = field->height;
        field->height = GetCollapsedHeight();
    } else {
        // A field that was loaded already folded has an openHeight of 0 and comes back at
        // m_nNextFieldHeight, 250 unless changed. With a collapsed height of 24, a remembered 300
        // is above 27 and is used.
        field->height = field->openHeight > GetCollapsedHeight() + 3 ? field->openHeight : m_nNextFieldHeight;
    }
    // The window may pass through other sizes on its way to the new height: they are not the
    // user's, and the field keeps its height until the panes reach it or the user drags.
    field->settling = !collapsed;
    // ApplyField decides from the height whether the field is folded, so the height must be set
    // before this call.
    ApplyField(*field);
    if (m_splitters) m_splitters->PlaceButtons();
}

void Farm::CreateField(int id)
{
    if (FieldArea(id) == Qt::NoDockWidgetArea || HasField(id)) return;
    // The position in this list is the fixed index that GetFixedFieldId resolves, so the order of
    // creation matters to callers.
    m_fields.push_back({id, std::clamp(m_nNextFieldHeight, 0, kMaxFieldHeight)});
}

int Farm::GetFixedFieldId(int fixedIndex) const
{
    // An index out of range gives 0, which matches no field, so the callers' lookups then fail
    // quietly.
    return fixedIndex >= 0 && std::size_t(fixedIndex) < m_fields.size() ? m_fields[fixedIndex].id : 0;
}

void Farm::SetFieldSizeLocked(int fixedIndex, bool locked)
{
    // Only the flag changes here; the panes get their new limits when ApplySizeLimits next runs.
    if (Field* field = FindField(GetFixedFieldId(fixedIndex))) field->locked = locked;
}

bool Farm::IsFieldSizeLocked(int id) const
{
    const Field* field = FindField(id);
    return field && field->locked;
}

// The pointer leads into m_fields, so it holds only until a field is added or the fields are
// cleared.
Farm::Field* Farm::FindField(int id)
{
    auto it = std::find_if(m_fields.begin(), m_fields.end(), [id](const Field& f) { return f.id == id; });
    return it == m_fields.end() ? nullptr : &*it;
}

const Farm::Field* Farm::FindField(int id) const { return const_cast<Farm*>(this)->FindField(id); }

int Farm::GetFieldHeight(int id) const
{
    const Field* field = FindField(id);
    return field ? field->height : 0;
}

void Farm::SetFieldHeightOf(int id, int height, bool update)
{
    Field* field = FindField(id);
    if (!field) return;
    // Without update the new height is just remembered, and the window takes it at the next
    // ApplyField.
    field->height = std::clamp(height, 0, kMaxFieldHeight);
    if (update) ApplyField(*field);
}

int Farm::GetCollapsedHeight() const
{
    const QStyle* style = m_frame.style();
    // With a font 16 high and a title margin of 2 this is 16 + 4 + 4 = 24, and IsFieldCollapsed
    // then counts any height below 27 as folded.
    return QFontMetrics(m_frame.font()).height() + 2 * style->pixelMetric(QStyle::PM_DockWidgetTitleMargin) + 4;
}

void Farm::RegisterPane(Pane* pane)
{
    // Null and a pane already registered are ignored, so each pane is listed once. FindPane and
    // FitSheds go through the panes in this order.
    if (!pane || std::find(m_panes.begin(), m_panes.end(), pane) != m_panes.end()) return;
    m_panes.push_back(pane);
    pane->SetFarm(this);
    if (m_splitters) m_splitters->Watch(*pane);
}

// Only the farm's list forgets the pane; its place in the window is not touched.
void Farm::UnregisterPane(Pane* pane) { std::erase(m_panes, pane); }

Pane* Farm::FindPane(int id) const
{
    // If two panes share an id, the one registered first is found.
    auto it = std::find_if(m_panes.begin(), m_panes.end(), [id](const Pane* p) { return p->GetId() == id; });
    return it == m_panes.end() ? nullptr : *it;
}

// Qt takes the dock widget out of the layout and hides it without deleting it; the pane stays
// registered.
void Farm::DetachPane(Pane* pane) { m_frame.removeDockWidget(pane); }

void Farm::AddShed(int fixedIndex, CSize size, const std::vector<Pane*>& panes, Pane* active)
{
    int id = GetFixedFieldId(fixedIndex);
    Qt::DockWidgetArea area = FieldArea(id);
    if (area == Qt::NoDockWidgetArea || panes.empty()) return;
    // For a bottom shed of 800 by 200 the field's height becomes 200, and 800 is used below as the
    // length along the edge. The height is only stored, since the panes are not docked yet.
    SetFieldHeightOf(id, area == Qt::BottomDockWidgetArea ? size.cy : size.cx, false);
    Pane* first = panes.front();
    m_frame.addDockWidget(area, first, area == Qt::BottomDockWidgetArea ? Qt::Horizontal : Qt::Vertical);
    // Each pane is tabbed onto the first one, which gives the tabs the order of the list.
    for (std::size_t i = 1; i < panes.size(); ++i) m_frame.tabifyDockWidget(first, panes[i]);
    if (active) active->raise();
    // Along the field the shed starts at its own size; the window shares out what is left.
    const bool across = area == Qt::BottomDockWidgetArea;
    m_frame.resizeDocks({first}, {across ? size.cx : size.cy}, across ? Qt::Horizontal : Qt::Vertical);
}

void Farm::SetPaneVisible(Pane* pane, bool show)
{
    if (pane) pane->setVisible(show);
}

int Farm::GetPaneField(const Pane* pane) const
{
    // A pane that is not registered counts as lying in no field, even if the window holds it.
    // Floating is not considered here, so ApplySizeLimits tests for it itself.
    if (!pane || std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end()) return 0;
    return AreaField(m_frame.dockWidgetArea(const_cast<Pane*>(pane)));
}

std::vector<Pane*> Farm::GetShed(const Pane* pane) const
{
    int index = 0;
    QTabBar* bar = FindTabBar(m_frame, pane, &index);
    if (!bar) return {const_cast<Pane*>(pane)};
    std::vector<Pane*> shed;
    // Tabs that hold some other dock widget are passed over.
    for (int i = 0; i < bar->count(); ++i)
        if (Pane* tab = TabPane(bar, i)) shed.push_back(tab);
    return shed;
}

Pane* Farm::GetActivePane(const Pane* member) const
{
    QTabBar* bar = FindTabBar(m_frame, member, nullptr);
    Pane* active = bar ? TabPane(bar, bar->currentIndex()) : nullptr;
    // A pane without a tab bar is its own active pane.
    return active ? active : const_cast<Pane*>(member);
}

void Farm::ApplyField(const Field& field)
{
    Qt::DockWidgetArea area = FieldArea(field.id);
    bool collapsed = IsFieldCollapsed(field.id);
    QList<QDockWidget*> docks;
    QList<int> sizes;
    for (Pane* pane : m_panes) {
        if (m_frame.dockWidgetArea(pane) != area || pane->isFloating()) continue;
        // The limits come before resizeDocks, which must respect them, and before the test for
        // hidden panes, so that a hidden pane has the right limits when it is shown.
        ApplySizeLimits(*pane);
        if (pane->isHidden()) continue;
        // A collapsed field shows only its panes' title bars.
        if (QWidget* content = pane->widget()) content->setVisible(!collapsed);
        docks.push_back(pane);
        sizes.push_back(field.height);
    }
    if (docks.empty()) return;
    // Each dock is given the same size across the edge: heights for the bottom field, widths for
    // the side fields.
    m_frame.resizeDocks(docks, sizes, area == Qt::BottomDockWidgetArea ? Qt::Vertical : Qt::Horizontal);
    // The window lays its docks out now rather than at its next layout request, so that a
    // reader right after sees the field at its height.
    if (QLayout* layout = m_frame.layout(); layout && m_frame.isVisible()) layout->activate();
}

void Farm::ApplySizeLimits(Pane& pane)
{
    // A floating pane is treated as in field 0, which is never locked, so it is free of any
    // field's limits.
    const int fieldId = pane.isFloating() ? 0 : GetPaneField(&pane);
    const bool locked = IsFieldSizeLocked(fieldId);
    const bool across = FieldArea(fieldId) == Qt::BottomDockWidgetArea;
    const int height = GetFieldHeight(fieldId);
    const bool keepFixed = pane.IsFixedSize() && !m_bIgnoreFixedSize;
    // A limit of 0 leaves the minimum to the pane's own content.
    pane.setMinimumWidth(locked && !across ? height : 0);
    // A locked side field of height 250 sets the minimum and maximum width both to 250, which
    // leaves its separator no room to move.
    pane.setMaximumWidth(locked && !across ? height : QWIDGETSIZE_MAX);
    pane.setMinimumHeight(locked && across ? height : 0);
    // The lock wins over a fixed size in the bottom field. Otherwise a fixed pane with an ideal
    // height of 120 may grow to 144 where a title bar takes 24.
    pane.setMaximumHeight(locked && across ? height
                          : keepFixed      ? pane.GetIdealSize().cy + GetCollapsedHeight()
                                           : QWIDGETSIZE_MAX);
}

void Farm::KeepFieldSize(const Pane& pane)
{
    Field* field = FindField(GetPaneField(&pane));
    // Before the window is shown, and while a field is folded, a pane's size says nothing about
    // what the user wants.
    if (!field || field->locked || IsFieldCollapsed(field->id) || !m_frame.isVisible()) return;
    const int size = FieldArea(field->id) == Qt::BottomDockWidgetArea ? pane.height() : pane.width();
    if (field->settling) {
        // For a field of height 250, sizes such as 180 are ignored and 248 ends the settling. That
        // size is not stored either, so the field stays at 250 until the next change.
        if (std::abs(size - field->height) <= 2) field->settling = false;
        return;
    }
    field->height = size;
}

void Farm::UpdateLayout()
{
    // ApplyField reaches only panes docked in a known field, so the limits are set here for the
    // others too, floating ones included.
    for (Pane* pane : m_panes) ApplySizeLimits(*pane);
    for (const Field& field : m_fields) {
        // This shows the panes' contents again in an open field, so FitSheds has to come after it
        // to hide what does not fit.
        ApplyField(field);
        if (m_frame.isVisible() && field.id != kFieldBottom && !IsFieldCollapsed(field.id))
            FitSheds(field.id, GetSideLength());
    }
}

int Farm::GetSideLength() const
{
    int length = m_frame.height();
    if (const QWidget* menu = m_frame.menuWidget(); menu && menu->isVisible()) length -= menu->height();
    if (const QWidget* status = m_frame.findChild<QStatusBar*>(); status && status->isVisible()) length -= status->height();
    for (const QToolBar* bar : m_frame.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        Qt::ToolBarArea area = m_frame.toolBarArea(const_cast<QToolBar*>(bar));
        // Toolbars in the left and right areas stand beside the docks and take nothing from their
        // length.
        if (bar->isVisible() && (area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea)) length -= bar->height();
    }
    return length;
}

void Farm::FitSheds(int fieldId, int available)
{
    Qt::DockWidgetArea area = FieldArea(fieldId);
    struct ShedNeed {
        std::vector<Pane*> panes;
        int order;
        int height;
    };
    std::vector<ShedNeed> sheds;
    for (Pane* pane : m_panes) {
        if (pane->isHidden() || pane->isFloating() || m_frame.dockWidgetArea(pane) != area) continue;
        // A shed is entered through its first registered pane; its other panes are recognised here
        // and not counted again.
        bool known = std::any_of(sheds.begin(), sheds.end(), [pane](const ShedNeed& shed) {
            return std::find(shed.panes.begin(), shed.panes.end(), pane) != shed.panes.end();
        });
        if (known) continue;
        const Pane* active = GetActivePane(pane);
        // A shed needs the least height of its active pane: the window shares the rest.
        sheds.push_back({GetShed(pane), active->m_nTabOrder, active->GetMinimumSize().cy + GetCollapsedHeight()});
    }
    int total = 0;
    for (const ShedNeed& shed : sheds) total += shed.height;
    std::vector<ShedNeed*> byOrder;
    // The pointers are taken once the list of sheds has stopped growing, since growth could move
    // its elements.
    for (ShedNeed& shed : sheds) byOrder.push_back(&shed);
    // The sort is stable, so sheds with equal numbers collapse in the order their panes were
    // registered.
    std::stable_sort(byOrder.begin(), byOrder.end(), [](const ShedNeed* a, const ShedNeed* b) { return a->order > b->order; });
    for (ShedNeed* shed : byOrder) {
        // Take sheds of 300, 250 and 200 with orders 3, 2 and 1, 600 available and a title bar of
        // 24. The total of 750 is too much, so the first collapses and leaves 750 - 276 = 474; the
        // other two stay open.
        bool collapse = total > available;
        if (collapse) total -= shed->height - GetCollapsedHeight();
        // Each tab's content is switched, so changing tabs does not reopen a collapsed shed. The
        // same line opens a shed again once there is room.
        for (Pane* pane : shed->panes)
            if (QWidget* content = pane->widget()) content->setVisible(!collapse);
    }
}

bool Farm::IsShedCollapsed(const Pane* member) const
{
    const QWidget* content = member ? member->widget() : nullptr;
    // The content of a pane behind another tab is not visible but not hidden itself, so isHidden
    // tells a collapsed shed from a covered pane.
    return content && content->isHidden();
}

// Takes effect when the size limits are next set, for example by UpdateLayout.
void Farm::SetIgnoreFixedSize(bool ignore) { m_bIgnoreFixedSize = ignore; }

bool Farm::GetProperties(IClassProperty& list) const
{
    // The state is the docks' only: the toolbars keep their own layout, so they are saved
    // under names that no toolbar has, which reading then passes over.
    QList<QToolBar*> bars = m_frame.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
    QStringList names;
    for (int i = 0; i < bars.size(); ++i) {
        names.push_back(bars[i]->objectName());
        bars[i]->setObjectName(QStringLiteral("ondix-dock-farm-passed-over-%1").arg(i));
    }
    QByteArray state = m_frame.saveState();
    // The real names must be back before anything else looks a toolbar up by name; the two lists
    // match by index.
    for (int i = 0; i < bars.size(); ++i) bars[i]->setObjectName(names[i]);
    CP_SaveBlob(list, kLayoutBlob, std::vector<BYTE>(state.begin(), state.end()), "bin");
    IClassProperty* fields = list.AddChild(kFieldsList);
    for (const Field& field : m_fields) {
        IClassProperty* item = fields->AddChild(IClassProperty::ITEM_TAG);
        item->SetValue("Id", field.id);
        // A folded field is saved at its folded height, and the height it would open at is not
        // kept.
        item->SetValue("Height", field.height);
    }
    IClassProperty* panes = list.AddChild(kPanesList);
    for (const Pane* pane : m_panes) {
        IClassProperty* item = panes->AddChild(IClassProperty::ITEM_TAG);
        item->SetValue("Id", pane->GetId());
        item->SetValue("Visible", IsPaneVisible(pane));
        item->SetValue("Order", pane->m_nTabOrder);
        // The active tab is recorded only for a visible pane, so a hidden one is not raised on
        // loading.
        item->SetValue("Active", IsPaneVisible(pane) && GetActivePane(pane) == pane);
    }
    return true;
}

bool Farm::SetProperties(const IClassProperty& list)
{
    const std::vector<BYTE>* layout = CP_FindBlob(list, kLayoutBlob);
    const IClassProperty* fieldList = list.GetChild(kFieldsList);
    const IClassProperty* paneList = list.GetChild(kPanesList);
    if (!layout || layout->empty() || layout->size() > kMaxLayoutBytes || !fieldList || !paneList) return false;

    // Values are gathered here first, so that a bad item further on can still refuse the whole set
    // with the window unchanged.
    struct PaneValues {
        Pane* pane;
        bool visible, active;
        int order;
    };
    std::vector<std::pair<int, int>> heights;
    std::vector<PaneValues> panes;
    for (const IClassProperty* item : fieldList->GetItems()) {
        int id = 0, height = 0;
        if (!GetPropInt(*item, "Id", id) || !GetPropInt(*item, "Height", height) || height < 0 ||
            height > kMaxFieldHeight)
            return false;
        // A field this farm does not have is still checked for valid values and then skipped.
        if (HasField(id)) heights.emplace_back(id, height);
    }
    for (const IClassProperty* item : paneList->GetItems()) {
        int id = 0, order = 0;
        bool visible = false, active = false;
        if (!GetPropInt(*item, "Id", id) || !GetPropBool(*item, "Visible", visible) ||
            !GetPropInt(*item, "Order", order) || !GetPropBool(*item, "Active", active))
            return false;
        if (Pane* pane = FindPane(id)) panes.push_back({pane, visible, active, order});
    }

    const std::optional<QByteArray> state =
        CheckedDockLayout(QByteArray(reinterpret_cast<const char*>(layout->data()), qsizetype(layout->size())));
    if (!state) return false;
    // The rows must be recorded before restoreState, which moves the toolbars.
    const ToolBarRows toolBars(m_frame);
    if (!m_frame.restoreState(*state)) return false;
    toolBars.PutBack();
    // The window rebuilds its tab groups when it lays itself out; do it now, so that the
    // panes below are raised in their new groups.
    if (QLayout* layout = m_frame.layout()) layout->activate();
    for (const PaneValues& values : panes) {
        // Hidden equal to wanted visible means the pane is in the wrong state; a pane already
        // right is left alone.
        if (values.pane->isHidden() == values.visible) values.pane->setVisible(values.visible);
        values.pane->m_nTabOrder = values.order;
    }
    // Raising waits until each pane's visibility is settled, so that showing a later pane cannot
    // change which tab is in front.
    for (const PaneValues& values : panes)
        if (values.visible && values.active) values.pane->raise();
    // The heights are only stored; the window takes them when the fields are next applied, as
    // UpdateLayout does.
    for (const auto& [id, height] : heights) SetFieldHeightOf(id, height, false);
    return true;
}

bool Farm::ReadProfile(const std::filesystem::path& file)
{
    Kernel::CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMode(OCClassPropertySession::kModeSave);
    if (!session->LoadXMLFile(file)) return false;
    // The session is filled in kModeSave and read in kModeLoad; WriteProfile switches at the same
    // point, between filling the session and writing it out.
    session->SetMode(OCClassPropertySession::kModeLoad);
    const IClassProperty* fork = session->OpenFork(kProfileFork, false);
    return fork && SetProperties(*fork);
}

bool Farm::WriteProfile(const std::filesystem::path& file) const
{
    Kernel::CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMode(OCClassPropertySession::kModeSave);
    GetProperties(*session->OpenFork(kProfileFork));
    session->SetMode(OCClassPropertySession::kModeLoad);
    return session->SaveAsXMLFile(file);
}

// With no items TrackPaneMenu shows nothing, so a pane has a menu only where a derived farm
// overrides this.
std::vector<PaneMenuItem> Farm::GetPaneMenu(Pane*) { return {}; }

void Farm::TrackPaneMenu(Pane* pane, QPoint screenPoint)
{
    std::vector<PaneMenuItem> items = GetPaneMenu(pane);
    if (items.empty()) return;
    QMenu menu;
    for (const PaneMenuItem& item : items) {
        // Command 0 marks a separator, so a real entry needs a command other than 0.
        if (item.command == 0)
            menu.addSeparator();
        else
            menu.addAction(QString::fromStdString(item.text))->setData(item.command);
    }
    // The call waits until the menu closes and gives null when the user dismisses it, in which
    // case no command is sent.
    if (QAction* chosen = menu.exec(screenPoint)) OnPaneMenuCommand(pane, chosen->data().toUInt());
}

} // namespace OUI::Dock

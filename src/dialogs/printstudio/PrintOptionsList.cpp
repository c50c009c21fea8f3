/*
 * Shows option pages as collapsible entries in an owner-drawn tree, with each page a real widget
 * placed below its drawn header. Update builds the entries and sends the hint through the model to
 * each page's Refresh. A toggle changes the expanded state and calls Relayout; GetHeight then
 * reports the new height, and SetRect moves, shows or hides the page. Both measure the page by its
 * size hint, so they must stay in step.
 */
#include "src/dialogs/printstudio/PrintOptionsList.h"

#include <QPainter>
#include <QPolygon>

namespace {

constexpr int kButtonSize = 20;
constexpr int kButtonLeft = 5;
constexpr int kCaptionLeft = 30;
constexpr int kCaptionHeight = 16;
constexpr int kPageInset = 7;
constexpr int kPageSpace = 10;

// The expand button's two pictures side by side: collapsed (a triangle pointing right) and
// expanded (pointing down).
const QImage& ExpandStrip()
{
    // The strip is painted once, on the first call, and shared by all entries after that.
    static const QImage strip = [] {
        QImage image(2 * kButtonSize, kButtonSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 60, 60));
        painter.drawPolygon(QPolygon({QPoint(7, 5), QPoint(14, 10), QPoint(7, 15)}));
        painter.drawPolygon(QPolygon({QPoint(kButtonSize + 5, 7), QPoint(kButtonSize + 15, 7), QPoint(kButtonSize + 10, 14)}));
        return image;
    }();
    return strip;
}

} // namespace

CPrintOptionsListCtrlItem::CPrintOptionsListCtrlItem(const std::string& caption, CPrintOptionsListCtrlItemDlg* page,
                                                     CPrintOptionsListCtrl& list, bool expanded)
    : m_caption(caption), m_page(page), m_list(list), m_button(new CLXTreeItemButton)
{
    SetColours(LXTreeColours::kButtonFace, LXTreeColours::kButtonHighlight, LXTreeColours::kButtonShadow);
    SetHighlightSelected(false);
    SetExpanded(expanded);
    m_button->Init(CLXTreeItemButton::Toggle | CLXTreeItemButton::NoBackground, CRect(), this, ExpandButton);
    m_button->SetImageStrip(ExpandStrip(), 1, 0, kButtonSize);
    m_button->SetChecked(expanded);
    AddControl(m_button);
    auto* title = new CLXTreeItemButton;
    title->Init(CLXTreeItemButton::NoBackground, CRect(), this, Caption);
    title->SetText(caption);
    // The caption must be added second, since SetRect finds it as control 1.
    AddControl(title);
    if (m_page) {
        m_page->setParent(&list);
        m_page->adjustSize();
        m_page->setVisible(expanded);
    }
}

// A deleted QWidget removes itself from its parent, so the list's window does not delete the page
// again.
CPrintOptionsListCtrlItem::~CPrintOptionsListCtrlItem() { delete m_page; }

int CPrintOptionsListCtrlItem::GetHeight() const
{
    // A page with a hint of 200 gives 28 + 200 + 10 = 238 while expanded, and 28 when collapsed or
    // without a page.
    return kRowHeight + (IsExpanded() && m_page ? m_page->sizeHint().height() + kPageSpace : 0);
}

void CPrintOptionsListCtrlItem::SetRect(const CRect& rect)
{
    CLXTreeCtrlItem::SetRect(rect);
    // For a top of 100 the middle is 114, so the button spans 104 to 124 and the caption 106 to
    // 122.
    const int middle = rect.top + kRowHeight / 2;
    m_button->SetRect(CRect(rect.left + kButtonLeft, middle - kButtonSize / 2, rect.left + kButtonLeft + kButtonSize,
                            middle + kButtonSize / 2));
    GetControls()[1]->SetRect(CRect(rect.left + kCaptionLeft, middle - kCaptionHeight / 2, rect.right - kCaptionLeft,
                                    middle + kCaptionHeight / 2));
    if (!m_page) return;
    if (IsExpanded()) {
        m_page->setGeometry(kPageInset, rect.top + kRowHeight, rect.Width() - 2 * kPageInset, m_page->sizeHint().height());
        m_page->show();
    } else {
        m_page->hide();
    }
}

void CPrintOptionsListCtrlItem::OnLButtonDown(UINT flags, CPoint point)
{
    // Controls get the click first, so a press on one is not also counted as a click on the header
    // row. Presses below the header row do nothing here.
    if (CLXTreeItemButton* element = HitTestControl(point)) {
        element->OnLButtonDown(flags, point);
    } else if (point.y < m_rect.top + kRowHeight) {
        Toggle();
    }
}

void CPrintOptionsListCtrlItem::OnCommand(int id)
{
    if (id == ExpandButton || id == Caption) Toggle();
}

void CPrintOptionsListCtrlItem::Toggle()
{
    SetExpanded(!IsExpanded());
    // The button follows the item's state, so the triangle is also right when the toggle came from
    // the caption or the bare header.
    m_button->SetChecked(IsExpanded());
    m_list.Relayout();
}

void CPrintOptionsListCtrlItem::UpdateState(WPARAM, void* hint)
{
    // The pointer carries the hint's number, packed by Update, and must not be dereferenced.
    if (m_page) m_page->Refresh(long(reinterpret_cast<intptr_t>(hint)));
}

CPrintOptionsListCtrl::CPrintOptionsListCtrl(PageMaker makePage, QWidget* parent)
    : CLXTreeCtrl(std::make_unique<CLXTreeModel>(1), parent), m_makePage(std::move(makePage))
{
    Model().SetDefaultItemHeight(CPrintOptionsListCtrlItem::kRowHeight);
    Model().SetTrackMouse(false);
}

CPrintOptionsListCtrlItem& CPrintOptionsListCtrl::GetItem(int index) const
{
    // The cast relies on Add being what fills the root, with nothing but option entries.
    return static_cast<CPrintOptionsListCtrlItem&>(*Model().GetRoot().GetChildren().at(size_t(index)));
}

void CPrintOptionsListCtrl::Add(OptionPage page, bool expanded)
{
    auto* item = new CPrintOptionsListCtrlItem(OptionPageCaption(page), m_makePage(page), *this, expanded);
    item->SetTree(&Model());
    Model().AddItem(item, false);
}

void CPrintOptionsListCtrl::Update(unsigned mode, long hint)
{
    if (GetCount() == 0) Add(OptionPage::General, true);
    // The initial ~0u makes the first ordinary mode count as a change. While the mode stays the
    // same, the entries are kept along with their expanded states; on a change, deleting from the
    // end spares "General" at index 0.
    if (mode != m_builtMode) {
        m_builtMode = mode;
        while (GetCount() > 1) Model().DeleteItem(&GetItem(GetCount() - 1));
        bool first = true;
        for (OptionPage page : OptionPagesForMode(mode)) {
            Add(page, first);
            first = false;
        }
        Relayout();
    }
    // This comes after any rebuild, so newly made pages load their controls in the same call.
    Model().UpdateItemStates(0, reinterpret_cast<void*>(intptr_t(hint)));
}

void CPrintOptionsListCtrl::Relayout()
{
    // Rows are laid out before painting, because a toggled entry shifts those below it.
    Model().RecalcLayout();
    Model().Repaint();
}

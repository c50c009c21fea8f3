/*
 * Builds and paints the three-level tree of clans, families and profiles. InsertRow makes a row
 * that carries a pointer to its node, and the node points back at the row; the painting, hit
 * testing and drop rules all read the node to learn the row's level. Rows hold little drawing
 * code: they call DrawRow on the tree, which also serves CreateDragImage. Clicks, drops and
 * selection come in through the base tree and its model and leave through m_onDrop and m_onSelect.
 */
#include "src/corvane/workspace/FavouritesTree.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/workspace/Theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace OndixCorvane {

namespace {

constexpr int kSeparatorColour = 22;
constexpr int kClanTop = 33;
constexpr int kClanBottom = 34;
constexpr int kClanText = 14;
constexpr int kRowFont = 10;
constexpr int kClanFont = 1;
constexpr int kIconBox = 16;

QColor Colour(int id) { return QColorFromRef(CurrentThemeColour(id)); }

const QFont* ThemeFont(int id)
{
    // Null when there is no manager or no current theme; DrawRow then keeps the painter's own
    // font.
    const ThemeManager* manager = ThemeManager::GetInstance();
    return manager && manager->GetCurrentTheme() ? manager->GetCurrentTheme()->GetFont(id) : nullptr;
}

// The expand glyph: pointing right when the row's children are hidden, down when shown.
void DrawExpandGlyph(QPainter& painter, const QRect& box, bool collapsed)
{
    const QPointF c = QRectF(box).center();
    QPainterPath path;
    if (collapsed) {
        path.moveTo(c.x() - 2, c.y() - 4);
        path.lineTo(c.x() + 3, c.y());
        path.lineTo(c.x() - 2, c.y() + 4);
    } else {
        path.moveTo(c.x() - 4, c.y() - 2);
        path.lineTo(c.x() + 4, c.y() - 2);
        path.lineTo(c.x(), c.y() + 3);
    }
    path.closeSubpath();
    painter.fillPath(path, QColor(80, 80, 80));
}

// A padlock: the clan's rows cannot be changed.
void DrawLock(QPainter& painter, const QRect& box)
{
    const QRect body(box.center().x() - 4, box.center().y() - 1, 9, 7);
    painter.setPen(QPen(QColor(90, 90, 90), 1.5));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the ellipse;
    // the body covers the ends.
    painter.drawArc(QRect(body.left() + 1, body.top() - 6, 7, 10), 0, 180 * 16);
    painter.fillRect(body, QColor(90, 90, 90));
}

// A profile: a small framed swatch; a family: a folder.
void DrawKindIcon(QPainter& painter, const QRect& box, FavouriteNode::Kind kind)
{
    painter.setPen(QColor(60, 60, 60));
    if (kind == FavouriteNode::ProfileRow) {
        painter.setBrush(QColor(120, 160, 210));
        painter.drawRect(box.adjusted(3, 3, -4, -4));
    } else {
        painter.setBrush(QColor(230, 190, 90));
        painter.drawRect(box.adjusted(1, 4, -2, -3));
        painter.drawRect(QRect(box.left() + 1, box.top() + 2, 6, 2));
    }
}

class FavouriteRow : public CLXTreeCtrlItem {
public:
    // The row keeps the node's address, not a copy, so the node has to outlive the row and stay
    // where it is.
    FavouriteRow(FavouritesTree& tree, FavouriteNode& node) : m_view(tree) { SetData(&node); }

    FavouriteNode& Node() const { return *static_cast<FavouriteNode*>(GetData()); }
    int GetRowHeight() const override { return m_view.GetRowHeight(Node().GetKind()); }
    // Rows span the whole width; their painters indent what they draw.
    void SetRect(const CRect& rect) override { CLXTreeCtrlItem::SetRect(CRect(0, rect.top, rect.right, rect.bottom)); }
    void Draw(QPainter& painter) override
    {
        // The row paints itself, then its children recursively, but the children only while it is
        // expanded.
        m_view.DrawRow(painter, *this, QRect(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height()), false);
        if (IsExpanded())
            for (const auto& child : m_children) child->Draw(painter);
    }
    void OnLButtonDown(UINT flags, CPoint point) override
    {
        // A click on the glyph is used up here and does not reach the base class's handling. A row
        // without children has nothing to fold, so there the click counts as one on the row.
        if (!m_children.empty() && GlyphBox().contains(point.x, point.y)) {
            SetExpanded(!IsExpanded());
            // Folding moves the rows below, so their rectangles are worked out again before the
            // repaint.
            m_tree->RecalcLayout();
            m_tree->Repaint();
            return;
        }
        CLXTreeCtrlItem::OnLButtonDown(flags, point);
    }
    bool IsEnabled(CPoint) const override { return Node().GetKind() == FavouriteNode::ProfileRow; }
    int GetDropPosition(const CLXTreeCtrlItem* dragged, CPoint) const override
    {
        // A clan row has no family and therefore refuses, even in the favourites clan; a row also
        // refuses itself. The value 3 is the refusal that NotifyDrop tests for.
        const bool takes = dragged && dragged != this && m_view.IsFavourites(Node()) && Node().family;
        return takes ? 2 : 3;
    }

private:
    QRect GlyphBox() const
    {
        // Has to agree with the glyph position in DrawRow, or clicks would miss what is painted.
        // With an indent of 16 a clan's glyph starts at 4 and a family's at 20.
        const int x = Node().GetKind() == FavouriteNode::ClanRow ? 4 : m_tree->GetIndent() + 4;
        return QRect(x, m_rect.top, kIconBox, m_rect.Height());
    }

    FavouritesTree& m_view;
};

// Drops reach the handler only on rows that take them.
class FavouritesModel : public CLXTreeModel {
public:
    FavouritesModel() : CLXTreeModel(1) {}
    void NotifyDrop(CLXTreeCtrlItem* dragged, CLXTreeCtrlItem* target, int position) override
    {
        if (dragged && target && position != 3 && m_dropped) m_dropped(dragged, target);
    }
    std::function<void(CLXTreeCtrlItem* dragged, CLXTreeCtrlItem* target)> m_dropped;
};

} // namespace

FavouritesTree::FavouritesTree(const ProfileClan* favourites, QWidget* parent)
    : CLXTreeCtrl(std::make_unique<FavouritesModel>(), parent), m_favourites(favourites)
{
    SetBackground(RGB(255, 255, 255));
    // The cast relies on the constructor having passed a FavouritesModel to the base. m_onDrop is
    // looked up at the time of the drop, so it can be set after construction.
    static_cast<FavouritesModel&>(Model()).m_dropped = [this](CLXTreeCtrlItem* dragged, CLXTreeCtrlItem* target) {
        if (m_onDrop) m_onDrop(*NodeOf(dragged), *NodeOf(target));
    };
}

void FavouritesTree::SetItemHeights(int clan, int family, int profile)
{
    // The array is indexed by the Kind values, so their order and the defaults in the header
    // belong together.
    m_heights[FavouriteNode::ClanRow] = clan;
    m_heights[FavouriteNode::FamilyRow] = family;
    m_heights[FavouriteNode::ProfileRow] = profile;
}

int FavouritesTree::GetRowHeight(FavouriteNode::Kind kind) const { return m_heights[kind]; }

void FavouritesTree::SetEditRecord(const FavouriteNode* node)
{
    // DrawRow compares this address with the row's node and does not follow it.
    m_edited = node;
    update();
}

CLXTreeCtrlItem* FavouritesTree::InsertRow(FavouriteNode& node, CLXTreeCtrlItem* parent)
{
    auto* row = new FavouriteRow(*this, node);
    row->SetTree(&Model());
    // Inserting the same node twice would leave item pointing at the later row.
    node.item = row;
    if (parent)
        parent->AddChild(row);
    else
        Model().AddItem(row, false);
    return row;
}

FavouriteNode* FavouritesTree::NodeOf(const CLXTreeCtrlItem* row) { return row ? static_cast<FavouriteNode*>(row->GetData()) : nullptr; }

FavouriteNode* FavouritesTree::GetSelectedNode() const { return NodeOf(Model().GetSelectedItem()); }

const CLXTreeCtrlItem* FavouritesTree::NextVisible(const CLXTreeCtrlItem& row) const
{
    // An expanded row is followed by its first child. Otherwise the loop climbs until a level has
    // a next sibling: from the last profile of one family it goes up to the family and returns the
    // family after it.
    if (row.IsExpanded() && !row.GetChildren().empty()) return row.GetChildren().front().get();
    for (const CLXTreeCtrlItem* at = &row; at; at = at->GetOwner()) {
        if (const CLXTreeCtrlItem* next = at->GetNextSibling()) return next;
        // Ends the climb at the top level, so the root itself is not asked for a sibling.
        if (at->GetOwner() == &Model().GetRoot()) break;
    }
    return nullptr;
}

void FavouritesTree::DrawRow(QPainter& painter, const CLXTreeCtrlItem& row, const QRect& rect, bool dragImage) const
{
    const FavouriteNode& node = *NodeOf(&row);
    const FavouriteNode::Kind kind = node.GetKind();
    const bool selected = !dragImage && Model().IsItemSelected(&row);
    // The following row decides two things below: whether a profile row gets a separator and which
    // way the expand glyph points.
    const FavouriteNode* next = NodeOf(NextVisible(row));
    const QColor highlight = QColorFromRef(GetSysColor(COLOR_HIGHLIGHT));
    const int indent = Model().GetIndent();
    painter.save();
    painter.setClipRect(rect);

    // Ground: every row but a profile followed by another profile keeps a separator line at
    // its bottom.
    QRect ground = rect;
    if (kind != FavouriteNode::ProfileRow || (next && next->GetKind() != FavouriteNode::ProfileRow)) {
        painter.fillRect(rect, Colour(kSeparatorColour));
        // QRect's bottom is inclusive, so one less leaves exactly one pixel row of the separator
        // colour showing.
        ground.setBottom(rect.bottom() - 1);
    }
    if (selected) {
        painter.fillRect(ground, highlight);
    } else if (kind == FavouriteNode::ClanRow) {
        QLinearGradient gradient(ground.topLeft(), ground.bottomLeft());
        gradient.setColorAt(0, Colour(kClanTop));
        gradient.setColorAt(1, Colour(kClanBottom));
        painter.fillRect(ground, gradient);
    } else {
        painter.fillRect(ground, Qt::white);
    }

    int x = rect.left();
    // With an indent of 16, clan, family and profile rows start at 4, 20 and 36. A drag image
    // starts at 0.
    if (!dragImage) x += kind == FavouriteNode::ProfileRow ? 2 * indent + 4 : kind == FavouriteNode::FamilyRow ? indent + 4 : 4;
    const int boxTop = rect.top() + (rect.height() - kIconBox) / 2;
    if (kind != FavouriteNode::ProfileRow && !dragImage) {
        const FavouriteNode::Kind child = kind == FavouriteNode::ClanRow ? FavouriteNode::FamilyRow : FavouriteNode::ProfileRow;
        // Collapsed is read from what follows, not from the row's own flag, so a family without
        // profiles points right even when it is marked expanded.
        DrawExpandGlyph(painter, QRect(x, boxTop, kIconBox, kIconBox), !next || next->GetKind() != child);
        x += kIconBox;
    }
    const QRect icon(x, boxTop, kIconBox, kIconBox);
    if (kind != FavouriteNode::ClanRow) DrawKindIcon(painter, icon, kind);
    if (kind == FavouriteNode::ClanRow && !dragImage && !IsFavourites(node))
        DrawLock(painter, QRect(rect.right() - kIconBox, boxTop, kIconBox, kIconBox));

    if (&node != m_edited) {
        const QFont* font = ThemeFont(kind == FavouriteNode::ClanRow ? kClanFont : kRowFont);
        if (font) painter.setFont(*font);
        painter.setPen(selected ? QColor(Qt::white) : kind == FavouriteNode::ClanRow ? Colour(kClanText) : QColor(Qt::black));
        const std::string& text = kind == FavouriteNode::ProfileRow ? node.profile->GetName()
                                  : kind == FavouriteNode::FamilyRow ? node.family->GetName()
                                                                     : node.clan->GetName();
        // The text starts 18 pixels after the icon's left edge, 16 for the icon box and 2 as a
        // gap. Clan rows keep that space although no icon is drawn there.
        painter.drawText(QRect(icon.left() + 18, rect.top(), rect.right() - icon.left() - 18, rect.height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, QString::fromStdString(text));
    }
    painter.restore();
}

QImage FavouritesTree::CreateDragImage(const CLXTreeCtrlItem& row) const
{
    const FavouriteNode::Kind kind = NodeOf(&row)->GetKind();
    const int indent = Model().GetIndent();
    const int narrower = kind == FavouriteNode::ProfileRow ? 2 * indent + 20 : kind == FavouriteNode::FamilyRow ? indent + 20 : 20;
    // With an indent of 16 and a client width of 300, a profile's picture is 248 wide and a
    // family's 264. The lower bound of 1 matters because a QImage without area is null and cannot
    // be painted on.
    const QSize size(std::max(1, Model().GetClientSize().cx - narrower), std::max(1, GetRowHeight(kind)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawRow(painter, row, QRect(QPoint(0, 0), size), true);
    return image;
}

void FavouritesTree::SendNotify(LXTreeNotify& notify)
{
    // Other notifications end here, since the base class is not called.
    if (notify.hdr.code == LXTreeCodes::kSelectionChanged && m_onSelect) m_onSelect();
}

void FavouritesTree::paintEvent(QPaintEvent* event)
{
    // The base paints the rows first, so that the half-transparent picture lies on top of them.
    CLXTreeCtrl::paintEvent(event);
    // The dragged row follows the pointer as its own picture.
    if (!Model().IsDragging() || !Model().GetDraggedItem()) return;
    QPainter painter(this);
    painter.setOpacity(0.7);
    // The picture follows the pointer vertically only; its left edge stays at 8. It is drawn anew
    // for each paint.
    painter.drawImage(QPoint(8, Model().GetLastMousePoint().y - 8), CreateDragImage(*Model().GetDraggedItem()));
}

} // namespace OndixCorvane

/*
 * Builds and lays out one tree row with two buttons, and turns presses on them into select or
 * deselect commands. Build must come first, since Refresh uses the path, document and buttons it
 * stores. Refresh ends in SetRect because the picture's width decides where the name starts.
 */
#include "src/panels/paths/PathItem.h"

#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/stack/SelectPathCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"
#include "src/panels/thumbnails/PanelThumbnails.h"
#include "src/dialogs/controls/LXTreeModel.h"

void CPathTreeCtrlItem::Build(CPathObject* path, CTavrinDoc* document, CLXTreeModel* tree)
{
    m_path = path;
    m_document = document;
    // Set before Refresh, which takes the row height from the tree. The path stored as data is the
    // key by which FindItemByData finds this row.
    SetTree(tree);
    SetData(path);
    m_thumbnail = new CLXTreeItemButton;
    m_thumbnail->Init(0, CRect(), this, kThumbnail);
    AddControl(m_thumbnail);
    m_name = new CLXTreeItemButton;
    m_name->Init(0, CRect(), this, kName);
    AddControl(m_name);
    SetColours(LXTreeColours::kWindow, LXTreeColours::kButtonHighlight, LXTreeColours::kButtonShadow);
    Refresh();
}

void CPathTreeCtrlItem::Refresh()
{
    // Leaves 8 pixels of the row's height free: 36 gives 28 and 64 gives 56.
    const int side = (m_tree ? m_tree->GetDefaultItemHeight() : 36) - 8;
    m_thumbnail->SetImage(PathThumbnail(*m_document, m_path->GetPath(), ThumbnailSizeFor(*m_document, side)));
    m_name->SetText(m_path->GetPath() ? m_path->GetPath()->GetName() : std::string());
    SetRect(m_rect);
}

void CPathTreeCtrlItem::SetRect(const CRect& rect)
{
    CLXTreeCtrlItem::SetRect(rect);
    // Before Build there are no buttons to place.
    if (!m_thumbnail) return;
    const int h = rect.Height();
    // Two pixels of border on each side: a 56 by 28 picture takes 60 by 32, so in a row 64 high it
    // starts 16 below the top, and the name starts 70 from the left.
    const QSize image = m_thumbnail->GetImage().size() + QSize(4, 4);
    const int x = rect.left + 5;
    m_thumbnail->SetRect(CRect(x, rect.top + (h - image.height()) / 2, x + image.width(),
                               rect.top + (h - image.height()) / 2 + image.height()));
    const int nameLeft = x + image.width() + 5;
    const int nameRight = int(rect.right) - 5;
    // In a row too narrow for a name the button is hidden, and std::max keeps its width from going
    // negative.
    m_name->SetVisible(nameRight > nameLeft);
    m_name->SetRect(CRect(nameLeft, rect.top + (h - 16) / 2, std::max(nameLeft, nameRight), rect.top + (h - 16) / 2 + 16));
}

void CPathTreeCtrlItem::OnCommand(int id)
{
    if (!m_document || (id != kThumbnail && id != kName)) return;
    // The tree's selection follows through the document's update.
    if (m_document->GetActivePathOwner() != m_path)
        RunNested(*m_document, new CSelectPathCmd(*m_path));
    else
        RunNested(*m_document, new CDeselectPathCmd);
}

void CPathTreeCtrlItem::OnDblClk(UINT, CPoint)
{
    // Unlike a press, a double click on the current path does nothing here.
    if (m_document && m_document->GetActivePathOwner() != m_path) RunNested(*m_document, new CSelectPathCmd(*m_path));
}

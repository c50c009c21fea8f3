/*
 * Shows the session's profiles as a tree of clans, families and profiles, and lets the user edit
 * the one clan that holds the favourites. Each row is backed by a FavouriteNode in m_nodes, which
 * points at the clan, family or profile it shows, so an edit has to change both the session's data
 * and the rows. Buttons act on the selected node, and dropping a row shares CopyOrMove with the
 * Move button. Renaming runs in a line editor laid over the row, which reports back to EndRename
 * when it is done. MoveTargetDlg asks for the family a profile should go to.
 */
#include "src/corvane/workspace/ManageFavouritesDlg.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/DialogTemplate.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/workspace/Theme.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>

namespace OndixCorvane {

namespace {

// The rows' heights: the text area of each level's row design, in dialog units of its font.
constexpr int kClanRowHeight = 15;
constexpr int kFamilyRowHeight = 15;
constexpr int kProfileRowHeight = 11;

// Converts a height in dialog units to pixels with Verdana 8 as the measuring font.
int RowPixels(int dialogUnits) { return MapDialogRect(CRect(0, 0, 1, dialogUnits), QFont("Verdana", 8)).Height(); }

// The label editor: Return accepts, Escape cancels, leaving it accepts.
class LabelEditor : public QLineEdit {
public:
    LabelEditor(const QString& text, QWidget* parent, std::function<void(bool)> done)
        : QLineEdit(text, parent), m_done(std::move(done))
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Handled here and not passed on, so these keys end the edit and do not also press a
        // button of the dialog.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
            Finish(event->key() != Qt::Key_Escape);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        // Clicking elsewhere keeps the typed text, as Return does.
        Finish(true);
    }

private:
    void Finish(bool accept)
    {
        // Reports once only. The callback hides the editor, which can take its focus and lead back
        // here through focusOutEvent; by then m_done has been emptied and the second call returns.
        if (!m_done) return;
        auto done = std::exchange(m_done, {});
        done(accept);
    }
    std::function<void(bool)> m_done;
};

// Returns an empty path when the user cancels. The filter is a star with the extension put
// straight after it, so an extension of ".abc" gives "*.abc".
std::filesystem::path AskForProfileFile(QWidget* parent, bool save, const std::string& extension)
{
    const QString filter = QString::fromStdString("*" + extension);
    const QString chosen = save ? QFileDialog::getSaveFileName(parent, {}, {}, filter)
                                : QFileDialog::getOpenFileName(parent, {}, {}, filter, nullptr, QFileDialog::ReadOnly);
    return chosen.toStdString();
}

} // namespace

// Returns the chooser by reference, so assigning to the result replaces the file dialog for Export
// and Import alike. It lasts as long as the program, not just one dialog.
ManageFavouritesDlg::FileChooser& ManageFavouritesDlg::ProfileFileChooser()
{
    static FileChooser chooser = AskForProfileFile;
    return chooser;
}

ManageFavouritesDlg::ManageFavouritesDlg(Corvane& session, QWidget* parent)
    : CColourDialog(IDD, parent, kThemeBackground), m_session(session), m_favourites(session.GetUserClan())
{
}

ManageFavouritesDlg::~ManageFavouritesDlg() = default;

void ManageFavouritesDlg::InstallTemplates()
{
    const DWORD hidden = 0;
    InstallDialogTemplate(IDD,
                          {"Manage Favourites",
                           {222, 308},
                           {
                               {IDC_TREE, DlgItemKind::Placeholder, {7, 7, 215, 262}, "", hidden},
                               {IDC_NEW_FOLDER, DlgItemKind::PushButton, {7, 264, 55, 278}, "New Folder"},
                               {IDC_MOVE, DlgItemKind::PushButton, {57, 264, 105, 278}, "Move..."},
                               {IDC_RENAME, DlgItemKind::PushButton, {107, 264, 155, 278}, "Rename"},
                               {IDC_DELETE, DlgItemKind::PushButton, {166, 264, 214, 278}, "Delete"},
                               {IDC_EXPORT, DlgItemKind::PushButton, {7, 287, 55, 301}, "Export..."},
                               {IDC_IMPORT, DlgItemKind::PushButton, {57, 287, 105, 301}, "Import..."},
                               {IDOK, DlgItemKind::PushButton, {165, 287, 215, 301}, "Close"},
                           }},
                          GetResourceModule());
    InstallDialogTemplate(MoveTargetDlg::IDD,
                          {"Move to Category",
                           {244, 188},
                           {
                               {0, DlgItemKind::Static, {7, 7, 237, 17}, "Click the category to which you wish to move the selected favourites"},
                               {MoveTargetDlg::IDC_LIST, DlgItemKind::ListBox, {7, 19, 237, 159}, ""},
                               {IDOK, DlgItemKind::DefPushButton, {136, 166, 186, 180}, "OK"},
                               {IDCANCEL, DlgItemKind::PushButton, {187, 166, 237, 180}, "Cancel"},
                           }},
                          GetResourceModule());
}

BOOL ManageFavouritesDlg::OnInitDialog()
{
    CColourDialog::OnInitDialog();
    // The template's placeholder only marks the place; the tree is created here and takes over its
    // geometry.
    QWidget* area = GetDlgItem(IDC_TREE)->GetWidget();
    m_tree = new FavouritesTree(m_favourites, this);
    m_tree->setGeometry(area->geometry());
    m_tree->SetItemHeights(RowPixels(kClanRowHeight), RowPixels(kFamilyRowHeight), RowPixels(kProfileRowHeight));
    m_tree->m_onSelect = [this] { UpdateButtons(); };
    m_tree->m_onDrop = [this](FavouriteNode& dragged, FavouriteNode& target) {
        // A profile row carries its family too, so a drop on a profile counts as a drop on the
        // family around it. Only profiles can be dragged to a new place, and only into the
        // favourites.
        if (dragged.profile && target.family && m_tree->IsFavourites(target)) CopyOrMove(dragged, *target.family);
    };
    for (const GUID& guid : m_session.GetUISettings().m_Palettes) {
        ProfileClan* clan = m_session.GetClan(guid);
        // A palette whose clan the session does not have gets no row.
        if (!clan) continue;
        FavouriteNode& clanNode = AddNode({nullptr, clan, nullptr, nullptr}, nullptr);
        clanNode.item->SetExpanded(true);
        for (const auto& family : clan->GetFamilies()) AddFamilyRows(*clan, *family, clanNode.item);
    }
    m_tree->Model().RecalcLayout();
    m_tree->show();
    UpdateButtons();
    return true;
}

FavouriteNode& ManageFavouritesDlg::AddNode(FavouriteNode node, CLXTreeCtrlItem* parent)
{
    // Each node has its own allocation, so references and pointers to it stay valid when m_nodes
    // grows. Callers use node.item right after this, so the row has to be made here.
    m_nodes.push_back(std::make_unique<FavouriteNode>(node));
    m_tree->InsertRow(*m_nodes.back(), parent);
    return *m_nodes.back();
}

// Adds the family's row first, because its profiles' rows need it as their parent. Used for the
// first fill and again for an imported family.
void ManageFavouritesDlg::AddFamilyRows(ProfileClan& clan, ProfileFamily& family, CLXTreeCtrlItem* clanRow)
{
    FavouriteNode& familyNode = AddNode({nullptr, &clan, &family, nullptr}, clanRow);
    // The user's own categories start open, the long built-in lists closed.
    familyNode.item->SetExpanded(&clan == m_favourites);
    for (const auto& profile : family.GetProfiles()) AddNode({profile.get(), &clan, &family, nullptr}, familyNode.item);
}

CLXTreeCtrlItem* ManageFavouritesDlg::RowOf(const void* clanFamilyOrProfile) const
{
    for (const auto& node : m_nodes) {
        // A profile's node also holds its family and clan, so the most specific pointer decides
        // what a row shows. Otherwise a search for a clan or family could match the rows below it.
        // Returns null when nothing shows the object.
        const void* shown = node->profile ? static_cast<const void*>(node->profile)
                            : node->family ? static_cast<const void*>(node->family)
                                           : static_cast<const void*>(node->clan);
        if (shown == clanFamilyOrProfile) return node->item;
    }
    return nullptr;
}

// Takes a row, the rows below it and their nodes out of the dialog, but leaves the profiles and
// families alone. The node passed in is destroyed here, so a caller copies the pointers it still
// needs beforehand.
void ManageFavouritesDlg::RemoveRow(FavouriteNode& node)
{
    CLXTreeModel& model = m_tree->Model();
    CLXTreeCtrlItem* row = node.item;
    // The nodes of the row and of every row below it go with it.
    std::vector<const CLXTreeCtrlItem*> gone{row};
    // gone grows while it is walked, which is why it goes by index: a family row first adds its
    // profiles, then each of those is looked at in turn.
    for (size_t i = 0; i < gone.size(); ++i)
        for (const auto& child : gone[i]->GetChildren()) gone.push_back(child.get());
    model.DeleteItem(row); // forgets the rows, deletes a top-level one
    // Both callers pass a family or profile row, never a top-level one, so the row is still there
    // to be asked for its owner.
    if (CLXTreeCtrlItem* owner = row->GetOwner(); owner && owner != &model.GetRoot()) owner->DeleteChild(row);
    // Compares addresses only, as the rows themselves may be gone by now.
    std::erase_if(m_nodes, [&](const std::unique_ptr<FavouriteNode>& held) {
        return std::find(gone.begin(), gone.end(), held->item) != gone.end();
    });
    model.RecalcLayout();
    model.Repaint();
    UpdateButtons();
}

void ManageFavouritesDlg::Select(FavouriteNode& node)
{
    m_tree->Model().SelectItem(node.item, true);
    m_tree->setFocus();
}

// Sets the buttons for the selected row. Editing is limited to the favourites, while a profile
// from another clan can still be copied into them.
void ManageFavouritesDlg::UpdateButtons()
{
    // The tree may not exist yet; that counts as no selection.
    const FavouriteNode* node = m_tree ? m_tree->GetSelectedNode() : nullptr;
    const auto enable = [this](UINT id, bool on) { GetDlgItem(id)->GetWidget()->setEnabled(on); };
    if (!node) {
        for (const UINT id : {IDC_MOVE, IDC_DELETE, IDC_RENAME, IDC_NEW_FOLDER}) enable(id, false);
        return;
    }
    const FavouriteNode::Kind kind = node->GetKind();
    const bool favourites = m_tree->IsFavourites(*node);
    // One button does both jobs: within the favourites a profile is moved, from another clan it is
    // copied. CopyOrMove draws the same line.
    SetDlgItemText(IDC_MOVE, LoadResourceString(favourites ? IDS_MOVE_FAVOURITE : IDS_COPY_FAVOURITE));
    enable(IDC_MOVE, kind == FavouriteNode::ProfileRow);
    enable(IDC_DELETE, favourites && kind != FavouriteNode::ClanRow);
    enable(IDC_RENAME, favourites && kind != FavouriteNode::ClanRow);
    enable(IDC_NEW_FOLDER, favourites && kind == FavouriteNode::ClanRow);
    if (favourites) {
        enable(IDC_IMPORT, true);
        enable(IDC_EXPORT, kind == FavouriteNode::FamilyRow);
    }
}

bool ManageFavouritesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(DWORD(wParam))) {
    case IDC_NEW_FOLDER: NewFolder(); return true;
    case IDC_MOVE: Move(); return true;
    case IDC_RENAME: Rename(); return true;
    case IDC_DELETE: Delete(); return true;
    case IDC_EXPORT: Export(); return true;
    case IDC_IMPORT: Import(); return true;
    default: return CColourDialog::OnCommand(wParam, lParam);
    }
}

// Adds a family with a default name and opens its label for editing at once. Escape ends only the
// renaming; the new family stays under the default name.
void ManageFavouritesDlg::NewFolder()
{
    FavouriteNode* clanNode = m_tree->GetSelectedNode();
    if (!clanNode || clanNode->GetKind() != FavouriteNode::ClanRow || !m_tree->IsFavourites(*clanNode)) return;
    ProfileFamily& family = m_favourites->AddFamily(std::make_unique<ProfileFamily>(LoadResourceString(IDS_NEW_CATEGORY)));
    FavouriteNode& node = AddNode({nullptr, m_favourites, &family, nullptr}, clanNode->item);
    clanNode->item->SetExpanded(true);
    // Rename works on the selected row, so the new one must be selected first.
    Select(node);
    Rename();
}

void ManageFavouritesDlg::Move()
{
    FavouriteNode* node = m_tree->GetSelectedNode();
    if (!node || !node->profile || !m_favourites) return;
    MoveTargetDlg target(*m_favourites, this);
    // OK without a chosen category gives IDOK with a null target, hence the second test.
    if (target.DoModal() == IDOK && target.GetTarget()) CopyOrMove(*node, *target.GetTarget());
}

// Puts a copy of the profile into the target family and, if the source was a favourite, removes
// the original. Dropping a favourite on its own family therefore replaces it with a new copy.
void ManageFavouritesDlg::CopyOrMove(FavouriteNode& source, ProfileFamily& target)
{
    // Copied first, while the source still exists; it may be deleted further down.
    Profile& copy = target.AddProfile(std::make_unique<Profile>(*source.profile));
    CLXTreeCtrlItem* targetRow = RowOf(&target);
    if (!targetRow) return;
    FavouriteNode moved{&copy, m_favourites, &target, nullptr};
    if (m_tree->IsFavourites(source)) {
        // Moved: the source goes, with its row.
        ProfileFamily* from = source.family;
        // RemoveRow destroys the source node, so its pointers are saved before. The row goes
        // before the profile, so that no node is left pointing at a deleted profile.
        Profile* old = source.profile;
        RemoveRow(source);
        from->RemoveProfile(old);
    }
    FavouriteNode& node = AddNode(moved, targetRow);
    targetRow->SetExpanded(true);
    m_tree->Model().RecalcLayout();
    Select(node);
}

void ManageFavouritesDlg::Rename()
{
    FavouriteNode* node = m_tree->GetSelectedNode();
    if (!node || node->GetKind() == FavouriteNode::ClanRow || !m_tree->IsFavourites(*node)) return;
    const std::string& name = node->profile ? node->profile->GetName() : node->family->GetName();
    const CRect& row = node->item->GetRect();
    // EndRename finds the node to rename through this record and not through the selection.
    m_tree->SetEditRecord(node);
    m_editor = new LabelEditor(QString::fromStdString(name), m_tree, [this](bool accept) { EndRename(accept); });
    // Lays the editor over the label, two indents in. With an indent of 20 and a row 300 wide it
    // starts at 62 and is 236 wide, ending 2 pixels short of the row's width; it is never narrower
    // than 40.
    m_editor->setGeometry(m_tree->Model().GetIndent() * 2 + 22, row.top, std::max(40, row.Width() - m_tree->Model().GetIndent() * 2 - 24), row.Height());
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus();
}

void ManageFavouritesDlg::EndRename(bool accept)
{
    const FavouriteNode* node = m_tree->GetEditRecord();
    const std::string text = m_editor->text().toStdString();
    // Escape or an empty text leaves the old name in place.
    if (node && accept && !text.empty()) {
        if (node->profile)
            node->profile->SetName(text);
        else
            node->family->SetName(text);
    }
    m_tree->SetEditRecord(nullptr);
    m_editor->hide();
    // This runs inside one of the editor's own event handlers, so it can be deleted only after
    // control is back in the event loop.
    m_editor->deleteLater();
    m_editor = nullptr;
    m_tree->setFocus();
}

void ManageFavouritesDlg::Delete()
{
    FavouriteNode* node = m_tree->GetSelectedNode();
    if (!node || node->GetKind() == FavouriteNode::ClanRow || !m_tree->IsFavourites(*node)) return;
    ProfileFamily* family = node->family;
    Profile* profile = node->profile;
    // Family and profile were copied above because this destroys the node. Afterwards the data
    // goes: one profile, or the family as a whole.
    RemoveRow(*node);
    if (profile)
        family->RemoveProfile(profile);
    else
        m_favourites->RemoveFamily(family);
}

// The user's setting comes first, the resource string stands in when it is empty.
std::string ManageFavouritesDlg::ProfileExtension() const
{
    const std::string& extension = m_session.GetUISettings().m_strProfileExt;
    return extension.empty() ? LoadResourceString(IDS_PROFILE_EXTENSION) : extension;
}

void ManageFavouritesDlg::Export()
{
    const FavouriteNode* node = m_tree->GetSelectedNode();
    // A profile row has a family as well, so from there the whole family is exported, not the
    // single profile.
    if (!node || !node->family) return;
    const ProfileFamily& family = *node->family;
    const std::filesystem::path path = ProfileFileChooser()(this, true, ProfileExtension());
    // A cancelled file dialog ends quietly; only a failed write shows a message.
    if (path.empty()) return;
    if (!m_session.ExportFavourites(family, path))
        OCShowMessage(OCMessageKind::Error, LoadResourceString(IDS_PROFILE_NOT_WRITTEN) + "\n" + path.string());
}

void ManageFavouritesDlg::Import()
{
    if (!m_favourites) return;
    const std::filesystem::path path = ProfileFileChooser()(this, false, ProfileExtension());
    if (path.empty()) return;
    ProfileFamily* family = m_session.ImportFavourites(path);
    if (!family) {
        OCShowMessage(OCMessageKind::Error, LoadResourceString(IDS_PROFILE_NOT_READ) + "\n" + path.string());
        return;
    }
    // The family is already in the session here. If the favourites have no row in the tree, it
    // just is not shown.
    CLXTreeCtrlItem* clanRow = RowOf(m_favourites);
    if (!clanRow) return;
    AddFamilyRows(*m_favourites, *family, clanRow);
    m_tree->Model().RecalcLayout();
    // AddFamilyRows has just made this row, so the lookup finds it.
    Select(*FavouritesTree::NodeOf(RowOf(family)));
}

MoveTargetDlg::MoveTargetDlg(const ProfileClan& clan, QWidget* parent) : CDialog(IDD, parent, GetResourceModule()), m_clan(clan) {}

BOOL MoveTargetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST));
    // Names are added in the families' order, because OnOK uses the chosen row as an index into
    // the same sequence.
    for (const auto& family : m_clan.GetFamilies()) list->AddString(family->GetName());
    return true;
}

void MoveTargetDlg::OnOK()
{
    const auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST));
    const int chosen = list ? list->GetCurSel() : -1;
    // Without a valid choice the target is null, yet the dialog still closes with OK, so the
    // caller has to check it.
    m_target = chosen >= 0 && chosen < int(m_clan.GetFamilies().size()) ? m_clan.GetFamilies()[size_t(chosen)].get() : nullptr;
    CDialog::OnOK();
}

} // namespace OndixCorvane

#pragma once
// FavouritesTree: the tree of the favourites manager, on the owner-drawn tree. Three levels of
// rows, each pointing at its node: profile clans, their families, the families' profiles. Every
// row draws itself in the workspace's theme (separator lines, the expand glyph, the lock of a
// clan the user cannot change); a dragged profile row shows itself as its drag image. Only
// profile rows are dragged, and only a row of the favourites clan that has a family takes a
// drop.
#include "src/dialogs/controls/LXTreeCtrl.h"

#include <QImage>

#include <functional>

namespace OndixCorvane {

class Profile;
class ProfileClan;
class ProfileFamily;

// One row of the tree: a clan row (no family), a family row (no profile) or a profile row.
struct FavouriteNode {
    Profile* profile = nullptr;
    ProfileClan* clan = nullptr;
    ProfileFamily* family = nullptr;
    CLXTreeCtrlItem* item = nullptr;

    enum Kind { ClanRow, FamilyRow, ProfileRow };
    Kind GetKind() const { return profile ? ProfileRow : family ? FamilyRow : ClanRow; }
};

class FavouritesTree : public CLXTreeCtrl {
public:
    // favourites: the clan the user edits (no lock, takes drops).
    FavouritesTree(const ProfileClan* favourites, QWidget* parent);

    void SetItemHeights(int clan, int family, int profile);
    int GetRowHeight(FavouriteNode::Kind kind) const;
    // The row whose label is being edited is drawn without its text; null: none.
    void SetEditRecord(const FavouriteNode* node);
    const FavouriteNode* GetEditRecord() const { return m_edited; }
    bool IsFavourites(const FavouriteNode& node) const { return node.clan == m_favourites; }

    // Adds a row for the node last under the parent row (null: a top-level row).
    CLXTreeCtrlItem* InsertRow(FavouriteNode& node, CLXTreeCtrlItem* parent);
    static FavouriteNode* NodeOf(const CLXTreeCtrlItem* row);
    FavouriteNode* GetSelectedNode() const;
    // The row shown after this one, or null.
    const CLXTreeCtrlItem* NextVisible(const CLXTreeCtrlItem& row) const;

    // Draws a row into its rectangle; in drag-image mode without indents and expand glyph.
    void DrawRow(QPainter& painter, const CLXTreeCtrlItem& row, const QRect& rect, bool dragImage) const;
    // The row as a picture: narrower than the client area by the indents and icon room of its
    // level, as tall as its level's row height.
    QImage CreateDragImage(const CLXTreeCtrlItem& row) const;

    std::function<void()> m_onSelect;
    // A profile row dropped on a row that takes it.
    std::function<void(FavouriteNode& dragged, FavouriteNode& target)> m_onDrop;

protected:
    void SendNotify(LXTreeNotify& notify) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const ProfileClan* m_favourites;
    const FavouriteNode* m_edited = nullptr;
    int m_heights[3] = {20, 20, 15};
};

} // namespace OndixCorvane

#pragma once
// ManageFavouritesDlg ("Manage Favourites"): the palette clans with their categories and
// profiles in a tree. In the favourites clan the user creates, renames and deletes categories
// and profiles, moves profiles between categories (button or drag and drop), exports a
// category to a profile file and imports one as a new category; profiles of the other clans
// are copied into favourites categories. Every change acts on the session's profiles at once.
// A profile file that cannot be written or read is reported; a file already there stays as
// it was.
#include "src/corvane/workspace/ColourDialog.h"
#include "src/corvane/workspace/FavouritesTree.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace OndixCorvane {

class Corvane;

class ManageFavouritesDlg : public CColourDialog {
public:
    static constexpr UINT IDD = 1172;
    static constexpr UINT IDC_TREE = 1215;
    static constexpr UINT IDC_NEW_FOLDER = 1078;
    static constexpr UINT IDC_MOVE = 1080;
    static constexpr UINT IDC_RENAME = 1082;
    static constexpr UINT IDC_DELETE = 1016;
    static constexpr UINT IDC_EXPORT = 1079;
    static constexpr UINT IDC_IMPORT = 1081;

    ManageFavouritesDlg(Corvane& session, QWidget* parent);
    ~ManageFavouritesDlg() override;
    static void InstallTemplates();

    FavouritesTree* GetTree() const { return m_tree; }
    // The row of a clan, family or profile (null: none).
    CLXTreeCtrlItem* RowOf(const void* clanFamilyOrProfile) const;
    // The label editor while a rename is open, else null.
    QLineEdit* GetLabelEditor() const { return m_editor; }

    // Asks for a profile file (of the extension) to write (save) or read; empty: cancelled.
    // Tests replace it.
    using FileChooser = std::function<std::filesystem::path(QWidget* parent, bool save, const std::string& extension)>;
    static FileChooser& ProfileFileChooser();

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    FavouriteNode& AddNode(FavouriteNode node, CLXTreeCtrlItem* parent);
    void AddFamilyRows(ProfileClan& clan, ProfileFamily& family, CLXTreeCtrlItem* clanRow);
    void RemoveRow(FavouriteNode& node);
    void Select(FavouriteNode& node);
    void UpdateButtons();
    void NewFolder();
    void Move();
    void Rename();
    void EndRename(bool accept);
    void Delete();
    std::string ProfileExtension() const;
    void Export();
    void Import();
    // A profile copied into a favourites category, or moved there from another one.
    void CopyOrMove(FavouriteNode& source, ProfileFamily& target);

    Corvane& m_session;
    ProfileClan* m_favourites;
    FavouritesTree* m_tree = nullptr; // a child window
    QLineEdit* m_editor = nullptr;    // a child window while a label is edited
    std::vector<std::unique_ptr<FavouriteNode>> m_nodes;
};

// MoveTargetDlg ("Move to Category"): picks a category of a clan.
class MoveTargetDlg : public CDialog {
public:
    static constexpr UINT IDD = 1174;
    static constexpr UINT IDC_LIST = 1215;

    MoveTargetDlg(const ProfileClan& clan, QWidget* parent);
    // The chosen category; null when none was selected.
    ProfileFamily* GetTarget() const { return m_target; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    const ProfileClan& m_clan;
    ProfileFamily* m_target = nullptr;
};

} // namespace OndixCorvane

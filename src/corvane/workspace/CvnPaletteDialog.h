#pragma once
// CvnPaletteDialog: the profiles of one or more clans as swatches under collapsible category
// headers, one category per profile family (rows of an owner-drawn tree): tiles for clans of
// kind 1, a list otherwise, unless the session's palette view setting says which. Pressing a
// swatch hands its profile on; the context menu offers "Manage Favourites..." (command 1319
// to the window the palette is in).
#include "src/corvane/workspace/ColourDialog.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace OndixCorvane {

class Corvane;
class PaletteGrid;
class Profile;
class ProfileCategoryInfo;
class ProfileClan;
class ProfileFamily;

// The palette's colours: ground, category headers and their text, swatch names.
struct PaletteColours {
    QColor ground;
    QColor header;
    QColor headerText;
    QColor text;
};

class CvnPaletteDialog : public CColourDialog {
public:
    static constexpr UINT IDD = 4002;
    static constexpr UINT ID_MANAGE_FAVOURITES = 1319;

    CvnPaletteDialog(const ProfileClan& first, QWidget* parent);
    ~CvnPaletteDialog() override;
    static void InstallTemplate();
    void AddClan(const ProfileClan& clan) { m_clans.push_back(&clan); }
    // True when one of the clans shown is the favourites clan.
    bool ShowsFavourites() const;
    void SetCvn(Corvane& session) { m_session = &session; }
    bool Create(QWidget* parent);
    // Lays the categories and swatches out again from the clans.
    void Rebuild();
    // Rebuilds, or only repaints.
    void Refresh(bool rebuild);
    // Repaints the swatch of the profile, if one shows it.
    void RedrawProfile(const Profile& profile);
    // Writes each category's open state back into its family.
    void StoreOpenStatus() const;
    // The swatch of a profile was pressed (cell: its rectangle in the grid); a blocked
    // profile is not taken.
    void OnSwatchPressed(const Profile& profile, const QRect& cell);
    // The session's current image cannot take the profile.
    bool IsBlocked(const Profile& profile) const;
    void ShowContextMenu(const QPoint& global);

    // The window the swatches and headers are drawn in (the palette's whole client area).
    QWidget* GetGrid() const;
    // Where each swatch and category header is, in the grid's coordinates.
    struct Cell {
        const Profile* profile = nullptr;
        QRect rect;
        bool tile = true;
    };
    struct Category {
        ProfileFamily* family = nullptr;
        QRect header;
        bool open = false;
        bool first = false;
        std::vector<Cell> cells;
    };
    std::vector<Category> GetCategories() const;
    // The swatch of the first profile of that name, or an empty rectangle.
    QRect SwatchOf(const std::string& name) const;

    PaletteColours GetColours() const;
    // The fixed picture of a thumbnail id, decoded once; null for a live preview's id (0).
    const QImage& FixedPicture(int id);

    // A swatch was pressed.
    std::function<void(const Profile&, const QRect& cell)> m_onSwatch;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<ProfileCategoryInfo*> Rows() const;

    std::vector<const ProfileClan*> m_clans;
    Corvane* m_session = nullptr;
    PaletteGrid* m_grid = nullptr; // a child window
    std::map<int, QImage> m_thumbnails;
};

} // namespace OndixCorvane

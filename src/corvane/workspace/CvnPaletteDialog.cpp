/*
 * Turns the families of the clans into rows of an owner-drawn tree and answers where each swatch
 * ended up. Create makes the grid and calls Rebuild, which fills the grid's model; until then the
 * grid pointer is null and the layout queries come back empty. Rows leads from the model back to
 * the category rows, and repainting one profile, storing the open states and looking up swatches
 * all go through it. A press leaves through a callback, while the menu's command is posted to the
 * enclosing window.
 */
#include "src/corvane/workspace/CvnPaletteDialog.h"

#include "platform/ui/BitmapImage.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/LibraryPictures.h"
#include "src/corvane/workspace/PaletteRows.h"
#include "src/corvane/workspace/Theme.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QMenu>

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

constexpr int kNameColour = 28;

// The preferred text colour where it stands out from its ground, otherwise a light or a dark
// grey by the ground's brightness (a theme's title colour can be dark on a dark palette).
QColor ReadableOn(const QColor& ground, const QColor& preferred)
{
    // The weights add up to 1, so the brightness runs from 0 to 255 like the channels.
    const auto luma = [](const QColor& c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); };
    // Example: a preferred grey of 120 on a ground of 200 differs by 80, under 96, so it is
    // refused; 200 is not below 128, so the dark grey is used.
    if (std::abs(luma(preferred) - luma(ground)) >= 96) return preferred;
    return luma(ground) < 128 ? QColor(230, 230, 230) : QColor(20, 20, 20);
}

} // namespace

CvnPaletteDialog::CvnPaletteDialog(const ProfileClan& first, QWidget* parent)
    : CColourDialog(IDD, parent, kThemePalette), m_clans{&first}
{
}

CvnPaletteDialog::~CvnPaletteDialog() = default;

bool CvnPaletteDialog::ShowsFavourites() const
{
    return std::any_of(m_clans.begin(), m_clans.end(), [](const ProfileClan* clan) { return clan->GetGuid() == kFavouritesClan; });
}

void CvnPaletteDialog::InstallTemplate() { InstallDialogTemplate(IDD, {{}, {130, 365}, {}}, GetResourceModule()); }

bool CvnPaletteDialog::Create(QWidget* parent)
{
    // On failure m_grid stays null, which the other methods treat as an empty palette.
    if (!CDialog::Create(IDD, parent)) return false;
    m_grid = new PaletteGrid(*this, this);
    m_grid->setGeometry(rect());
    m_grid->show();
    // Clans added and a session set before this point are picked up here. AddClan and SetCvn lay
    // nothing out themselves, so a later call shows after the next Rebuild.
    Rebuild();
    show();
    return true;
}

QWidget* CvnPaletteDialog::GetGrid() const { return m_grid; }

void CvnPaletteDialog::Rebuild()
{
    if (!m_grid) return;
    CLXTreeModel& model = m_grid->Model();
    // Pointers obtained earlier from Rows are invalid from here on. Rebuild does not call
    // StoreOpenStatus, so a caller that wants the present folding written to the families does
    // that first.
    model.DeleteAllItems();
    m_grid->SetBackground(RefFromQColor(GetColours().ground));
    const int view = m_session ? m_session->GetUISettings().m_nPaletteStyle : 0;
    // Set for one row in the whole palette, not for one per clan.
    bool first = true;
    for (const ProfileClan* clan : m_clans)
        for (const auto& family : clan->GetFamilies()) {
            // Setting 2 forces layout 1, and setting 0 leaves it to the clan: kind 1 gets layout
            // 1, others 2. Setting 1 gives layout 2 even for kind 1. Without a session the setting
            // counts as 0.
            const int layout = view == 2 || (view == 0 && clan->GetKind() == 1) ? 1 : 2;
            auto* row = new ProfileCategoryInfo(*this, *family, first, layout);
            row->SetTree(&model);
            model.AddItem(row, false);
            first = false;
        }
    model.RecalcLayout();
    model.Repaint();
}

void CvnPaletteDialog::Refresh(bool rebuild)
{
    if (rebuild)
        Rebuild();
    else if (m_grid)
        m_grid->update();
}

std::vector<ProfileCategoryInfo*> CvnPaletteDialog::Rows() const
{
    std::vector<ProfileCategoryInfo*> rows;
    if (!m_grid) return rows;
    for (const auto& row : m_grid->Model().GetRoot().GetChildren())
        if (auto* category = dynamic_cast<ProfileCategoryInfo*>(row.get())) rows.push_back(category);
    return rows;
}

void CvnPaletteDialog::RedrawProfile(const Profile& profile)
{
    // Compares addresses, so an equal copy of the profile is not matched. The search goes on after
    // a hit, and cells without a rectangle are skipped.
    for (ProfileCategoryInfo* row : Rows())
        for (const ProfileSwatchCell& cell : row->GetCells())
            if (&cell.GetProfile() == &profile && !cell.GetRect().isEmpty()) m_grid->update(cell.GetRect());
}

void CvnPaletteDialog::StoreOpenStatus() const
{
    for (ProfileCategoryInfo* row : Rows()) row->GetFamily().SetOpen(row->IsExpanded());
}

bool CvnPaletteDialog::IsBlocked(const Profile& profile) const { return m_session && m_session->IsBlocked(profile); }

void CvnPaletteDialog::OnSwatchPressed(const Profile& profile, const QRect& cell)
{
    if (IsBlocked(profile)) return;
    if (m_onSwatch) m_onSwatch(profile, cell);
}

void CvnPaletteDialog::ShowContextMenu(const QPoint& global)
{
    // exec returns null when the menu is dismissed, which never equals the entry, so nothing is
    // posted then.
    QMenu menu(this);
    QAction* manage = menu.addAction(QString::fromStdString(LoadResourceString(IDS_MANAGE_FAVOURITES)));
    // The command goes to the window the palette is in: the session dialog, also through a pane.
    if (menu.exec(global) == manage)
        if (auto* owner = dynamic_cast<CWnd*>(window()); owner && owner != this) owner->PostMessage(WM_COMMAND, ID_MANAGE_FAVOURITES, 0);
}

std::vector<CvnPaletteDialog::Category> CvnPaletteDialog::GetCategories() const
{
    std::vector<Category> categories;
    for (ProfileCategoryInfo* row : Rows()) {
        Category category{&row->GetFamily(), row->GetHeader(), row->IsExpanded(), row->IsFirst(), {}};
        for (const ProfileSwatchCell& cell : row->GetCells())
            category.cells.push_back({&cell.GetProfile(), cell.GetRect(), cell.IsTile()});
        categories.push_back(std::move(category));
    }
    return categories;
}

QRect CvnPaletteDialog::SwatchOf(const std::string& name) const
{
    // A swatch without a rectangle is passed over, so a later one of the same name can still be
    // found.
    for (const Category& category : GetCategories())
        for (const Cell& cell : category.cells)
            if (cell.profile->GetName() == name && !cell.rect.isEmpty()) return cell.rect;
    return {};
}

PaletteColours CvnPaletteDialog::GetColours() const
{
    PaletteColours colours;
    colours.ground = QColorFromRef(GetColour());
    colours.header = QColorFromRef(CurrentThemeColour(kThemeFrameLine));
    const QColor title = QColorFromRef(CurrentThemeColour(kThemeToolTitle));
    colours.headerText = ReadableOn(colours.header, title);
    colours.text = ReadableOn(colours.ground, QColorFromRef(CurrentThemeColour(kNameColour)));
    return colours;
}

const QImage& CvnPaletteDialog::FixedPicture(int id)
{
    // The null image is entered before decoding, so a picture that fails to load is remembered as
    // null and not tried again. References into the map stay valid while further ids are added.
    auto [it, added] = m_thumbnails.try_emplace(id);
    if (added && id > 0)
        if (const Kernel::CPtr<LockedBitmap> picture = LoadResourcePicture(UINT(id))) it->second = BitmapToImage(*picture);
    return it->second;
}

void CvnPaletteDialog::resizeEvent(QResizeEvent* event)
{
    CColourDialog::resizeEvent(event);
    // A resize can arrive before Create has made the grid.
    if (m_grid) m_grid->setGeometry(rect());
}

} // namespace OndixCorvane

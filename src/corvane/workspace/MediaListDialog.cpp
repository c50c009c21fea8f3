/*
 * Shows the session's images as grid cells and keeps the mark on the current one. SetCvn ties the
 * list to the session and should come before Create, because it rebuilds nothing itself;
 * OnInitDialog then makes the grid and Rebuild fills it with the images that pass the filter. A
 * new filter goes through Rebuild as well, while SelectImage and RedrawImage find their cell by
 * IndexOf. Before the grid exists, Rebuild, Place and RedrawImage have no effect.
 */
#include "src/corvane/workspace/MediaListDialog.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/MediaFilterDlg.h"
#include "src/corvane/workspace/MediaGrid.h"
#include "src/corvane/workspace/Theme.h"

namespace OndixCorvane {

namespace {

// The gap under the strip for the filter button and the count.
constexpr int kButtonRow = 18;
constexpr int kMargin = 3;

} // namespace

MediaListDialog::MediaListDialog(QWidget* parent) : CColourDialog(IDD, parent, kThemeBackground)
{
    m_askFilter = [this](const MediaFilter* current) -> std::optional<MediaFilter> {
        MediaFilterDlg dialog(window());
        dialog.SetFilter(current);
        if (dialog.DoModal() != IDOK) return std::nullopt;
        return dialog.MakeFilter();
    };
}

MediaListDialog::~MediaListDialog()
{
    // The session is used from here on, so it must outlive the list. It is told to forget the list
    // only if this one is still registered; another list's registration is left in place.
    if (!m_session) return;
    m_session->SetFilterDefaults(std::move(m_filter));
    if (m_session->GetMediaList() == this) m_session->SetMediaList(nullptr);
}

void MediaListDialog::InstallTemplate()
{
    InstallDialogTemplate(IDD,
                          {{},
                           {300, 100},
                           {{IDC_GRID_AREA, DlgItemKind::Placeholder, {0, 0, 300, 82}, "", 0},
                            {IDC_FILTER, DlgItemKind::PushButton, {3, 84, 53, 98}, "Filter"},
                            {IDC_COUNT, DlgItemKind::Static, {59, 87, 295, 95}, "Static"}}},
                          GetResourceModule());
    MediaFilterDlg::InstallTemplate();
}

void MediaListDialog::SetCvn(Corvane& session)
{
    m_session = &session;
    m_filter = session.GetFilterDefaults();
    session.SetMediaList(this);
}

bool MediaListDialog::Create(QWidget* parent) { return CDialog::Create(IDD, parent); }

BOOL MediaListDialog::OnInitDialog()
{
    CColourDialog::OnInitDialog();
    // The Qt parent owns the grid and deletes it with the dialog, so m_grid needs no delete.
    m_grid = new MediaGrid(this);
    m_grid->m_onChoose = [this](PhotoGridCell& cell) { cell.Choose(); };
    // The size comes first: SetCells lays the grid out from its width and height, and scrolling to
    // the current cell depends on that layout.
    Place();
    Rebuild();
    if (m_session) SelectImage(m_session->GetCurrentResource());
    return true;
}

void MediaListDialog::Rebuild()
{
    if (!m_grid) return;
    std::vector<std::unique_ptr<PhotoGridCell>> cells;
    if (m_session)
        for (const std::unique_ptr<PhotoResource>& image : m_session->GetResources())
            if (PassesMediaFilter(m_filter.get(), image->GetOriginalImage()))
                cells.push_back(std::make_unique<PhotoGridCell>(*m_session, *image));
    std::string count = LoadResourceString(IDS_MEDIA_COUNT);
    // The size is read before the vector is moved away below. With 12 cells a text "%d images"
    // would become "12 images"; a text without %d stays as loaded.
    if (const size_t at = count.find("%d"); at != std::string::npos) count.replace(at, 2, std::to_string(cells.size()));
    m_grid->SetCells(std::move(cells));
    SetDlgItemText(IDC_COUNT, count);
    // SetCells has dropped the selection, so the current image is marked anew; if the filter hides
    // it, m_current becomes -1.
    SelectImage(m_session ? m_session->GetCurrentResource() : nullptr);
}

void MediaListDialog::SetFilter(std::unique_ptr<MediaFilter> filter)
{
    m_filter = std::move(filter);
    Rebuild();
}

int MediaListDialog::IndexOf(const PhotoResource* image) const
{
    if (!image || !m_grid) return -1;
    const auto& cells = m_grid->GetCells();
    for (size_t i = 0; i < cells.size(); ++i)
        if (&cells[i]->GetImage() == image) return int(i);
    return -1;
}

void MediaListDialog::SelectImage(const PhotoResource* image)
{
    m_current = IndexOf(image);
    if (m_grid) m_grid->Select(m_current);
}

void MediaListDialog::RedrawImage(const PhotoResource& image)
{
    if (m_grid) m_grid->RedrawCell(IndexOf(&image));
}

bool MediaListDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(DWORD(wParam)) != IDC_FILTER) return CColourDialog::OnCommand(wParam, lParam);
    // An empty answer, as on Cancel, leaves the filter and the cells as they are.
    if (m_askFilter)
        if (std::optional<MediaFilter> chosen = m_askFilter(m_filter.get())) SetFilter(std::make_unique<MediaFilter>(*chosen));
    return true;
}

void MediaListDialog::resizeEvent(QResizeEvent* event)
{
    CColourDialog::resizeEvent(event);
    Place();
}

void MediaListDialog::Place()
{
    if (!m_grid) return;
    // The strip takes the width and all the height but the button row; the button and the
    // count keep to the bottom.
    const int strip = std::max(0, height() - kButtonRow - kMargin);
    m_grid->setGeometry(0, 0, width(), strip);
    m_grid->show();
    if (CWnd* button = GetDlgItem(IDC_FILTER)) {
        QWidget* w = button->GetWidget();
        w->move(w->x(), strip + kMargin);
        if (CWnd* count = GetDlgItem(IDC_COUNT)) {
            QWidget* text = count->GetWidget();
            // With a width of 300 and the button's last pixel at 59, the text starts at 65 and is
            // 232 wide, so it ends 3 pixels short of the right edge.
            text->setGeometry(w->geometry().right() + 6, strip + kMargin, std::max(0, width() - w->geometry().right() - 9), w->height());
        }
    }
}

} // namespace OndixCorvane

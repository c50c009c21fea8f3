#pragma once
// MediaListDialog: the media list: the session's images as a strip of thumbnail cells, the
// current one marked, a press on a cell making its image current; the images shown can be
// narrowed by a filter (sizes, pixel kinds), and a text counts those shown. The filter comes
// from the session when the list is given it and goes back when the list goes.
#include "src/corvane/engine/MediaFilter.h"
#include "src/corvane/engine/SessionMediaList.h"
#include "src/corvane/workspace/ColourDialog.h"

#include <memory>
#include <string>

namespace OndixCorvane {

class Corvane;
class MediaGrid;

class MediaListDialog : public CColourDialog, public SessionMediaList {
public:
    static constexpr UINT IDD = 4008;
    static constexpr UINT IDC_GRID_AREA = 1056;
    static constexpr UINT IDC_FILTER = 1077;
    static constexpr UINT IDC_COUNT = 1389;

    explicit MediaListDialog(QWidget* parent);
    ~MediaListDialog() override;
    static void InstallTemplate();

    // Registers the list with the session and takes its filter.
    void SetCvn(Corvane& session);
    bool Create(QWidget* parent);
    // The cells again, for the images the filter lets through.
    void Rebuild();
    // The filter (null: every image with pixels shows); the list is built again.
    void SetFilter(std::unique_ptr<MediaFilter> filter);
    const MediaFilter* GetFilter() const { return m_filter.get(); }
    // The image's place among the cells shown; -1 when it is not shown.
    int IndexOf(const PhotoResource* image) const;
    int GetCurrentIndex() const { return m_current; }
    MediaGrid& GetGrid() const { return *m_grid; }
    std::string GetCountText() const { return GetDlgItemText(IDC_COUNT); }

    // SessionMediaList.
    void SelectImage(const PhotoResource* image) override;
    void RedrawImage(const PhotoResource& image) override;

    // The filter button: asks for a new filter (empty: kept); the dialog installs its own.
    std::function<std::optional<MediaFilter>(const MediaFilter* current)> m_askFilter;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();

    Corvane* m_session = nullptr;
    MediaGrid* m_grid = nullptr; // a child window
    int m_current = -1;
    std::unique_ptr<MediaFilter> m_filter;
};

} // namespace OndixCorvane

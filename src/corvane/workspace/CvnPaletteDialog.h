#pragma once
// CvnPaletteDialog: the profiles of one or more clans as swatches under collapsible category
// headers, one category per profile family: tiles for clans of kind 1, a list otherwise.
// Pressing a swatch hands its profile on.
#include "src/corvane/workspace/ColourDialog.h"

#include <QImage>

#include <functional>
#include <map>
#include <vector>

namespace OndixCorvane {

class Corvane;
class Profile;
class ProfileClan;
class ProfileFamily;

class CvnPaletteDialog : public CColourDialog {
public:
    static constexpr UINT IDD = 4002;

    CvnPaletteDialog(const ProfileClan& first, QWidget* parent);
    static void InstallTemplate();
    void AddClan(const ProfileClan& clan) { m_clans.push_back(&clan); }
    void SetCvn(Corvane& session) { m_session = &session; }
    bool Create(QWidget* parent);
    // Lays the categories and swatches out again from the clans.
    void Rebuild();
    // Writes each category's open state back into its family.
    void StoreOpenStatus() const;

    // Where each swatch and category header is, in the palette's coordinates.
    struct Cell {
        const Profile* profile = nullptr;
        QRect rect;
        bool tile = true;
    };
    struct Category {
        ProfileFamily* family = nullptr;
        QRect header;
        bool open = false;
        std::vector<Cell> cells;
    };
    const std::vector<Category>& GetCategories() const { return m_categories; }
    // The swatch of the first profile of that name, or an empty rectangle.
    QRect SwatchOf(const std::string& name) const;

    // A swatch was pressed.
    std::function<void(const Profile&)> m_onSwatch;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    // The fixed picture of a thumbnail id, decoded once; null for a live preview's id (0).
    const QImage& Thumbnail(int id);

    std::vector<const ProfileClan*> m_clans;
    std::vector<Category> m_categories;
    Corvane* m_session = nullptr;
    int m_scroll = 0;
    int m_contentHeight = 0;
    std::map<int, QImage> m_thumbnails;
};

} // namespace OndixCorvane

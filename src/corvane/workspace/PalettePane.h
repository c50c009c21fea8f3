#pragma once
// CvnPalettePane: one clan's palette as a pane of the frame's palette field (Quenvel shows one
// per palette clan). The palette sits 5 pixels inside the pane; the favourites pane is known
// by its clan's GUID, whatever its title.
#include "src/corvane/workspace/CvnPaletteDialog.h"

#include <QWidget>

#include <memory>
#include <string>

namespace OndixCorvane {

class CvnPalettePane : public QWidget {
public:
    CvnPalettePane(const ProfileClan& clan, QWidget* parent);
    ~CvnPalettePane() override;

    void SetCvn(Corvane& session) { m_palette->SetCvn(session); }
    // Creates the palette window inside the pane.
    bool Create();
    CvnPaletteDialog& GetPalette() const { return *m_palette; }
    const std::string& GetTitle() const { return m_title; }
    bool IsFavourites() const { return m_favourites; }
    // The palette's size at creation and 15 pixels more each way.
    QSize GetFixedSize() const { return m_createdSize + QSize(15, 15); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CvnPaletteDialog> m_palette;
    std::string m_title;
    bool m_favourites;
    QSize m_createdSize;
};

} // namespace OndixCorvane

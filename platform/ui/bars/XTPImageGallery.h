#pragma once
// CXTPImageGallery: the images a button can be given while customising: the 16-pixel icons
// of a bitmap strip (ids 1 to n, left to right), then every file of the "ToolBar Icons"
// folder that loads as an image with alpha exactly 16 pixels wide and 15 or 16 high (the next
// ids, in name order). Without a strip there is no gallery and the folder is not read.
#include <QIcon>

#include <filesystem>
#include <vector>

class QImage;

class CXTPImageGallery {
public:
    static constexpr int kIconSize = 16;

    // Whether a picture is taken from the icon folder.
    static bool IsAcceptedIcon(const QImage& image);

    void Load(const QImage& strip, const std::filesystem::path& iconFolder);
    int GetCount() const { return int(m_icons.size()); }
    // The icon of an id from 1 to GetCount(); empty otherwise.
    QIcon GetIcon(int id) const;
    // The width of the change-image popup: as many 23-pixel buttons a row as the square root
    // of the count, and 6 pixels of frame.
    int GetPopupWidth() const;

private:
    std::vector<QIcon> m_icons;
};

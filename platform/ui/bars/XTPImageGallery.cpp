/*
 * Collects button images from a strip and a folder into one list, whose order defines the ids.
 * Load starts afresh each time, and GetIcon and GetPopupWidth read only its result.
 */
#include "platform/ui/bars/XTPImageGallery.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGalleryButtonWidth = 23;
constexpr int kGalleryFrame = 6;
// Pictures in the icon folder are tiny; a larger file is none of them.
constexpr std::uintmax_t kMaxIconFileBytes = 1 << 20;

} // namespace

bool CXTPImageGallery::IsAcceptedIcon(const QImage& image)
{
    return !image.isNull() && image.hasAlphaChannel() && image.width() == kIconSize &&
           (image.height() == kIconSize || image.height() == kIconSize - 1);
}

void CXTPImageGallery::Load(const QImage& strip, const std::filesystem::path& iconFolder)
{
    m_icons.clear();
    if (strip.isNull()) return;
    // Only whole icons are cut: a strip 40 pixels wide gives two, and the last 8 pixels are
    // ignored.
    for (int x = 0; x + kIconSize <= strip.width(); x += kIconSize)
        m_icons.emplace_back(QPixmap::fromImage(strip.copy(x, 0, kIconSize, std::min(kIconSize, strip.height()))));
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(iconFolder, error), end; !error && it != end; it.increment(error)) {
        // A separate error code lets an unreadable entry be skipped without ending the walk.
        std::error_code sizeError;
        if (it->is_regular_file(sizeError) && it->file_size(sizeError) <= kMaxIconFileBytes && !sizeError) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        QImageReader reader(QString::fromStdString(file.string()));
        if (reader.size().width() != kIconSize) continue; // read nothing large
        const QImage image = reader.read();
        if (IsAcceptedIcon(image)) m_icons.emplace_back(QPixmap::fromImage(image));
    }
}

QIcon CXTPImageGallery::GetIcon(int id) const { return id >= 1 && id <= GetCount() ? m_icons[std::size_t(id - 1)] : QIcon(); }

int CXTPImageGallery::GetPopupWidth() const
{
    // Ten images: the root 3.16 is rounded down to 3, and 3 * 23 + 6 gives 75.
    return int(std::floor(std::sqrt(double(GetCount())))) * kGalleryButtonWidth + kGalleryFrame;
}

#include "src/galleries/picturebrushes/PictureBrushNameFiles.h"

#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/galleries/picturebrushes/ImageListManager.h"

namespace {

// Calls visit with the index and tip of each readable entry of every category, loading each
// category in turn and the current one again at the end.
template <class Visit>
void ForEachTip(ImageListManager& manager, Visit visit)
{
    const int current = manager.GetCurrent();
    for (int category = 0; category < manager.GetCategoryCount(); ++category) {
        manager.LoadCategory(category);
        for (int i = 0; i < manager.GetFileCount(); ++i)
            if (VirUVPictureBrushTip* tip = manager.GetPictureBrushTip(i)) visit(i, *tip);
    }
    manager.LoadCategory(current);
}

} // namespace

bool ExportPictureBrushNames(GalleryNameMap& map, const std::filesystem::path& file, ImageListManager& manager)
{
    map.clear();
    std::string lines;
    ForEachTip(manager, [&](int, VirUVPictureBrushTip& tip) { WriteNameOnce(map, lines, tip.m_Name); });
    return WriteTranslationFile(file, lines);
}

bool ImportPictureBrushNames(GalleryNameMap& map, const std::filesystem::path& file, ImageListManager& manager)
{
    if (!LoadTranslationFile(map, file)) return false;
    ForEachTip(manager, [&](int index, VirUVPictureBrushTip& tip) {
        tip.m_Name = TranslateName(map, tip.m_Name);
        manager.SaveItem(index);
    });
    return true;
}

#pragma once
// ImageListManager: the picture brushes ("iml" files). Each item file holds one picture-brush
// tip in its archive form. Files are written to a temporary file that then replaces the old
// one, so a failed write leaves the old file as it was.
#include "src/galleries/picturebrushes/BaseBrushManager.h"

class ImageListManager : public CBaseBrushManager {
public:
    static ImageListManager& Instance();

    ImageListManager() : CBaseBrushManager("iml") {}

    // The roots from the machine's and the user's "Directories" value "PictureBrushDir", the
    // categories listed and the first one loaded.
    void StartUp();
    // StartUp when no roots are set yet: the Brushes tab starts the manager, and what reads the
    // picture brushes before it exists (the name files) starts it here.
    void EnsureStartedUp();
    // Writes the tip into the current category under a file name made from its name and lists
    // it (in place of the entry of the same file); false when it cannot be written.
    bool AddItem(VirUVPictureBrushTip& tip);
    // Writes the entry's tip over its file; false for no such entry or a failed write.
    bool SaveItem(int index);

protected:
    Kernel::CPtr<VirUVBrushTip> LoadItem(int index) override;

private:
    bool WriteTip(const std::filesystem::path& path, VirUVPictureBrushTip& tip) const;
};

// A picture-brush tip read from its item file; null when the file cannot be opened or does
// not hold a whole tip.
Kernel::CPtr<VirUVPictureBrushTip> ReadPictureBrushTipFile(const std::filesystem::path& path);

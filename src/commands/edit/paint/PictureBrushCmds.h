#pragma once
// The commands that make picture brushes for the picture-brush categories: CCreatePictureBrushCmd
// cuts the whole picture (on white) into a grid of cells chosen in the picture-brush options
// dialog; CLoadPictureTubeCmd makes one from a picture tube file. Neither changes the document.
#include "src/commands/base/ParamCmd.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <filesystem>
#include <functional>
#include <optional>

class CImageListOptions;
class VirUVPictureBrushTip;

// A picture tube as its reader gives it: the picture and how it is cut and painted.
struct PictureTube {
    Kernel::CPtr<LockedBitmap> picture;
    int rows = 1;
    int columns = 1;
    int step = 0;      // pixels between dabs
    int placement = 0; // 1 random, 3 by direction, others in turn
};

struct PictureBrushHooks {
    // Runs the picture-brush options dialog on the options; true on OK.
    std::function<bool(CImageListOptions& options)> optionsDialog;
    // The picture tube reader: the file's major version (0 when it is no tube file at all) and
    // the tube it holds (none when it cannot be read); the Paint Shop Pro reader by default.
    // Unset: no tube can be read.
    std::function<int(const std::filesystem::path& file)> tubeVersion;
    std::function<std::optional<PictureTube>(const std::filesystem::path& file)> readTube;
};
PictureBrushHooks& GetPictureBrushHooks();

class CCreatePictureBrushCmd : public CCmd {
    DECLARE_SERIAL(CCreatePictureBrushCmd)
public:
    // "Create Picture Brush".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // NothingDone without a document, a picture or the dialog; Cancelled when the user cancels;
    // Done once the brush is stored in the current picture-brush category.
    int Do() override;
};

class CLoadPictureTubeCmd : public CCmd {
    DECLARE_SERIAL(CLoadPictureTubeCmd)
public:
    CLoadPictureTubeCmd() = default;
    explicit CLoadPictureTubeCmd(std::filesystem::path file) : m_file(std::move(file)) {}

    // "Load Picture Tube".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // NothingDone with a message for a file that is no tube or of version 3 or lower, and
    // without a picture; Done once the brush is stored.
    int Do() override;
    // The file's name, after the schema.
    void Serialize(CArchive& ar) override;

    // The picture brush a tube makes: spacing in percent of a cell's width (at least 1),
    // selection mode from the placement, named after the file; null when it cannot be cut.
    static Kernel::CPtr<VirUVPictureBrushTip> MakeTip(const PictureTube& tube, const std::filesystem::path& file);

private:
    std::filesystem::path m_file;
};

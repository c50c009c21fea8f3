/*
 * Two commands build a picture brush tip and end by adding it to ImageListManager, whose answer
 * decides between Done and NothingDone. One cuts the flattened document into cells chosen in a
 * dialog; the other reads a tube file, checks its version and lets MakeTip turn the result into a
 * tip. The dialog and the tube reader are reached through the shared PictureBrushHooks, so they
 * can be replaced.
 */
#include "src/commands/edit/paint/PictureBrushCmds.h"

#include "platform/common/OCMessage.h"
#include "platform/schema/OCFF.h"
#include "src/commands/edit/paint/PictureTubeFile.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/galleries/picturebrushes/ImageListManager.h"
#include "src/galleries/picturebrushes/ImageListOptions.h"

#include <algorithm>

IMPLEMENT_SERIAL(CCreatePictureBrushCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CLoadPictureTubeCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr int kPbcSchema = 10;
// A new picture brush is cut into 3 by 3 cells unless the user chooses otherwise.
constexpr int kPbcDefaultCells = 3;
} // namespace

PictureBrushHooks& GetPictureBrushHooks()
{
    // The values follow the order of the struct's members: no dialog, then the version check and
    // the reader. While the dialog is unset, Create Picture Brush does nothing.
    static PictureBrushHooks hooks{nullptr, PictureTubeFile::MajorVersion, PictureTubeFile::Read};
    return hooks;
}

// --- Create Picture Brush ---

std::string CCreatePictureBrushCmd::GetDescription(int) const
{
    return EditCommandStrings::Text(EditCommandStrings::IDS_CREATE_PICTURE_BRUSH);
}

int CCreatePictureBrushCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const auto& dialog = GetPictureBrushHooks().optionsDialog;
    if (!document || !dialog) return CmdResult::NothingDone;
    const Kernel::CPtr<LockedBitmap> picture = CDocumentFlattener(document).FlattenOnWhite(false, true);
    if (!picture) return CmdResult::NothingDone;
    CImageListOptions options;
    options.rows = options.columns = kPbcDefaultCells;
    // The limits keep every cell at least one pixel in size: a picture 40 wide and 30 high allows
    // up to 30 rows and 40 columns.
    options.maxRows = picture->Height();
    options.maxColumns = picture->Width();
    options.spacing = 1;
    // The dialog changes the options in place, so the cells are cut only after it returns.
    if (!dialog(options)) return CmdResult::Cancelled;
    Kernel::CPtr<VirUVPictureBrushTip> tip(new VirUVPictureBrushTip);
    if (!tip->SetPicture(picture.get(), options.rows, options.columns)) return CmdResult::NothingDone;
    options.WriteTo(*tip);
    return ImageListManager::Instance().AddItem(*tip) ? CmdResult::Done : CmdResult::NothingDone;
}

// --- Load Picture Tube ---

std::string CLoadPictureTubeCmd::GetDescription(int) const
{
    return EditCommandStrings::Text(EditCommandStrings::IDS_LOAD_PICTURE_TUBE);
}

void CLoadPictureTubeCmd::Serialize(CArchive& ar)
{
    int schema = kPbcSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    // One path serves both directions: when storing, the name is written and assigned back
    // unchanged; when loading, the text read replaces it.
    std::string file = m_file.string();
    OCFF::Serialize(ar, file);
    m_file = file;
}

Kernel::CPtr<VirUVPictureBrushTip> CLoadPictureTubeCmd::MakeTip(const PictureTube& tube, const std::filesystem::path& file)
{
    // At least one column is required here because the cell width below divides by the column
    // count.
    if (!tube.picture || tube.columns < 1) return nullptr;
    Kernel::CPtr<VirUVPictureBrushTip> tip(new VirUVPictureBrushTip);
    if (!tip->SetPicture(tube.picture.get(), tube.rows, tube.columns)) return nullptr;
    const int cellWidth = tube.picture->Width() / tube.columns;
    // The step in pixels becomes a percentage of the cell width: a picture 800 wide with 4 columns
    // has cells of 200, so a step of 50 gives 25. A step of 0 is raised to 1, and a cell width
    // that rounds down to 0 skips the division.
    tip->m_Spacing = std::max(1, cellWidth > 0 ? tube.step * 100 / cellWidth : 1);
    tip->m_SelectionMode = tube.placement == 1   ? VirUVPictureBrushTip::AtRandom
                           : tube.placement == 3 ? VirUVPictureBrushTip::ByDirection
                                                 : VirUVPictureBrushTip::InTurn;
    tip->m_Name = file.stem().string();
    return tip;
}

int CLoadPictureTubeCmd::Do()
{
    const PictureBrushHooks& hooks = GetPictureBrushHooks();
    // An unset version hook counts as version 0 and so ends in the same message as a file of
    // another format.
    const int version = hooks.tubeVersion ? hooks.tubeVersion(m_file) : 0;
    if (version <= 0 || !hooks.readTube) {
        OCShowMessage(OCMessageKind::Error, EditCommandStrings::Text(EditCommandStrings::IDS_INVALID_FILE_FORMAT));
        return CmdResult::NothingDone;
    }
    // Versions 1 to 3 are recognised but not read, so they get a message of their own.
    if (version <= 3) {
        OCShowMessage(OCMessageKind::Error, EditCommandStrings::Text(EditCommandStrings::IDS_OLD_PICTURE_TUBE));
        return CmdResult::NothingDone;
    }
    const std::optional<PictureTube> tube = hooks.readTube(m_file);
    // A failed read and a tube that cannot be cut both leave the tip null, and both end without a
    // message.
    const Kernel::CPtr<VirUVPictureBrushTip> tip = tube ? MakeTip(*tube, m_file) : nullptr;
    if (!tip) return CmdResult::NothingDone;
    return ImageListManager::Instance().AddItem(*tip) ? CmdResult::Done : CmdResult::NothingDone;
}

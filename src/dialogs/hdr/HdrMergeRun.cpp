/*
 * Runs the HDR dialogs modally and hands back either a file path or a finished picture; cancelling
 * any of them gives an empty result.
 */
#include "src/dialogs/hdr/HdrMergeRun.h"

#include "src/dialogs/hdr/HdrDlg.h"
#include "src/dialogs/hdr/HdrSourcesDlg.h"
#include "src/hdr/HdrBuilder.h"

HdrMergeOutcome RunHdrMerge(QWidget* parent)
{
    CHdrSourcesDlg sources(parent);
    if (sources.DoModal() != IDOK) return {};
    // An HDR file needs no merge, so its path goes back with an empty picture.
    if (!sources.GetHdrFilePath().empty()) return {sources.GetHdrFilePath(), {}};
    const HdrMergeInput& input = sources.GetMergeInput();
    // The merge dialog does not own the builder, so the builder is declared first and destroyed
    // after it.
    CHdrBuilder builder(input.aligned, input.masks, input.exposureFactors, input.referenceIndex, input.validRegion,
                        input.infer, input.linear);
    CHdrDlg merge(input.fileNames, input.previews, builder, parent);
    if (merge.DoModal() != IDOK) return {};
    return {{}, merge.GetResult()};
}

HdrFileToneMapping HdrFileToneMappingIn(QWidget* parent)
{
    // The closure keeps the bare parent pointer, so the parent must still exist at each call.
    return [parent](std::vector<Kernel::CPtr<Kernel::CBaseBitmap>> blueGreenRed) -> Kernel::CPtr<LockedBitmap> {
        CHdrDlg merge(std::move(blueGreenRed), parent);
        if (merge.DoModal() != IDOK) return {};
        return merge.GetResult();
    };
}

/*
 * Registers a callback that wraps a pending type layer in a selection or layer command and
 * executes it on the document.
 */
#include "src/commands/selection/commands/TextCreationCommit.h"

#include "src/commands/selection/commands/TextSelectionCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/doc/PendingTextCreation.h"
#include "src/document/text/TypeLayer.h"
#include "src/tools/text/CreateTextLayerCmd.h"
#include "src/undo/core/CmdSession.h"

namespace {
constexpr DWORD kReplaceSelection = 0;
constexpr int kAliasedQuality = 0;

void CommitPendingText(CTavrinDoc& document, std::unique_ptr<CTypeLayer> layer, bool asSelection)
{
    if (!layer) return;
    Kernel::CPtr<CCmd> step;
    if (asSelection) {
        // A layer without a text flow makes no step.
        if (!layer->GetProsel()) return;
        // The command clones the flow, so the layer can be freed on return; the other branch gives
        // the layer itself away.
        step = new CCreateTextSelectionCmd(layer->GetBounds().TopLeft(), *layer->GetProsel(),
                                           layer->GetQuality() != kAliasedQuality, kReplaceSelection);
    } else {
        step = new CCreateTextLayerCmd(std::move(layer));
    }
    step->SetDocument(&document);
    CmdSession(&document).Execute(step);
}
} // namespace

void InstallTextCreationCommit() { SetTextCreationCommit(CommitPendingText); }

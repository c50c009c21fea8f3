/*
 * Changes an existing selection in place, as one undo step per command. The amount, modify and
 * invert commands pass their operation to ModifyWithProgress, which makes the undo record,
 * announces the change, runs the operation under a progress display and announces the result. Grow
 * and Select Similar share a Do of their own, because they also need a bitmap to sample. Each Do
 * first checks that something is selected, and the helpers rely on that check when they use the
 * selection directly.
 */
#include "src/commands/selection/commands/ModifySelectionCmds.h"

#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/commands/selection/commands/SelectionCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/progress/FilterProgress.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/region/Region.h"

#include "platform/schema/OCFF.h"

#include <algorithm>

// The two bases have pure virtual methods and cannot be constructed, so they are only dynamic; an
// archive can create just the concrete commands.
IMPLEMENT_DYNAMIC(CSelectionAmountCmd, CCmd)
IMPLEMENT_SERIAL(CBorderSelectionCmd, CSelectionAmountCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CContractSelectionCmd, CSelectionAmountCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CExpandSelectionCmd, CSelectionAmountCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CFeatherSelectionCmd, CSelectionAmountCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSmoothSelectionCmd, CSelectionAmountCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CThresholdSelectionCmd, CSelectionAmountCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(ModifySelectionCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CInvertSelectionCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_DYNAMIC(CSelectionColourCmd, CCmd)
IMPLEMENT_SERIAL(CGrowSelectionCmd, CSelectionColourCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSelectSimilarCmd, CSelectionColourCmd, VERSIONABLE_SCHEMA | 10)

namespace {

namespace ModifyStrings = SelectionCommandStrings;

// The document's selection when something is selected, else null.
CRegion* SelectedRegion(const CTavrinDoc* document)
{
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    // A missing region and an empty one both come back as null, so callers need a single test.
    return selection && !selection->IsEmpty() ? selection : nullptr;
}

void AddModifyRecord(CCmd& command, CTavrinDoc& document)
{
    if (const auto record = CUndoFactory::CreateUndoEvent(&document, UndoType::SelectionEdit))
        command.AddUndoEvent(record.get());
}

// Runs the operation on the selection as the step's change, with the status-bar progress
// under the caption while it works.
void ModifyWithProgress(CCmd& command, CTavrinDoc& document, UINT caption,
                        const std::function<void(CRegion&)>& operation)
{
    // The record must be made before the operation runs, or undo would hold the changed selection.
    AddModifyRecord(command, document);
    document.SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    // Not checked here: the caller must already have found a selection with SelectedRegion.
    CRegion& selection = *document.GetSelectionRegion();
    CFilterProgress progress;
    progress.SetFrame(GetProgressSink(), ModifyStrings::Text(caption));
    progress.Start();
    selection.SetProgress(&progress);
    operation(selection);
    // The progress object is local while the selection outlives this call, so the pointer has to
    // be cleared before returning.
    selection.SetProgress(nullptr);
    progress.Finish();
    document.SetModifiedAndUpdateAll(Hint::SelectionChanged);
}

// Both constants go to every Inflate call here, so an expansion by 5 is made the same way by the
// expand and modify commands.
const int kShapeSquare = 0;
const int kInflateSides = 24;

} // namespace

// --- Amount commands ---

void CSelectionAmountCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    OCFF::SerializeAsDWord(ar, m_amount);
}

void CSelectionAmountCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // The cast is to the shared base, so an amount also copies between different amount commands;
    // any other command leaves m_amount alone.
    if (const auto* source = dynamic_cast<const CSelectionAmountCmd*>(&other)) m_amount = source->m_amount;
}

std::string CSelectionAmountCmd::GetDescription(int) const
{
    return ModifyStrings::Text(GetKind().description);
}

bool CSelectionAmountCmd::EditParams()
{
    const auto& dialog = GetSelectionCommandHooks().numPixelsDialog;
    // Without an installed dialog this returns false, which an interactive Do reports as
    // Cancelled.
    if (!dialog) return false;
    const Kind& kind = GetKind();
    NumPixelsRequest request;
    request.title = ModifyStrings::Text(kind.title);
    // Only the threshold kind has a label of its own; the others leave the request's field
    // untouched.
    if (kind.valueLabel) request.valueLabel = ModifyStrings::Text(kind.valueLabel) + ":";
    request.document = GetDocument();
    // The current m_amount is not offered: an expand command built with 1 still opens at 5. The
    // member changes only once the dialog is accepted.
    request.value = kind.initial;
    request.maximum = kind.maximum;
    request.previewKind = kind.previewKind;
    if (!dialog(request)) return false;
    m_amount = request.value;
    return true;
}

int CSelectionAmountCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    // Tested before the dialog, so the user is not asked for an amount that has nothing to act on.
    if (!SelectedRegion(document)) return CmdResult::NothingDone;
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;
    // A recorded or scripted amount is held to the dialog's range, as one typed there is.
    m_amount = std::clamp(m_amount, 0, GetKind().maximum);
    // The clamped amount stays in the member, so a feather of 400 runs, and is later stored, as
    // 250. The dialog title doubles as the progress caption.
    ModifyWithProgress(*this, *document, GetKind().title, [this](CRegion& selection) { Apply(selection); });
    return CmdResult::Done;
}

const CSelectionAmountCmd::Kind& CBorderSelectionCmd::GetKind() const
{
    // After the two text ids come the dialog's starting value 3, its upper limit 100, the preview
    // kind 5, and 0 for no label of its own.
    static const Kind kind{ModifyStrings::IDS_SELECTION_BORDER, ModifyStrings::IDS_BORDER_TITLE, 3, 100, 5, 0};
    return kind;
}

void CBorderSelectionCmd::Apply(CRegion& selection) const { selection.Border(m_amount); }

const CSelectionAmountCmd::Kind& CContractSelectionCmd::GetKind() const
{
    static const Kind kind{ModifyStrings::IDS_CONTRACT_SELECTION, ModifyStrings::IDS_CONTRACT_TITLE, 5, 100, 1, 0};
    return kind;
}

// Contracting is a negative inflation: an amount of 5 is passed as -5.
void CContractSelectionCmd::Apply(CRegion& selection) const { selection.Inflate(-m_amount, kShapeSquare, kInflateSides); }

const CSelectionAmountCmd::Kind& CExpandSelectionCmd::GetKind() const
{
    static const Kind kind{ModifyStrings::IDS_EXPAND_SELECTION, ModifyStrings::IDS_EXPAND_TITLE, 5, 100, 2, 0};
    return kind;
}

void CExpandSelectionCmd::Apply(CRegion& selection) const { selection.Inflate(m_amount, kShapeSquare, kInflateSides); }

const CSelectionAmountCmd::Kind& CFeatherSelectionCmd::GetKind() const
{
    // Feather allows up to 250, where the other pixel amounts stop at 100.
    static const Kind kind{ModifyStrings::IDS_FEATHER_SELECTION, ModifyStrings::IDS_FEATHER_TITLE, 1, 250, 0, 0};
    return kind;
}

void CFeatherSelectionCmd::Apply(CRegion& selection) const { selection.Feather(m_amount); }

const CSelectionAmountCmd::Kind& CSmoothSelectionCmd::GetKind() const
{
    static const Kind kind{ModifyStrings::IDS_SMOOTH_SELECTION, ModifyStrings::IDS_SMOOTH_TITLE, 3, 100, 3, 0};
    return kind;
}

void CSmoothSelectionCmd::Apply(CRegion& selection) const { selection.Smooth(m_amount); }

const CSelectionAmountCmd::Kind& CThresholdSelectionCmd::GetKind() const
{
    // The dialog opens at 128, although a command constructed without an amount holds 127. The
    // limit is 255, and this kind supplies its own value label.
    static const Kind kind{ModifyStrings::IDS_THRESHOLD_SELECTION, ModifyStrings::IDS_THRESHOLD_TITLE, 128, 255, 4, ModifyStrings::IDS_THRESHOLD_LABEL};
    return kind;
}

void CThresholdSelectionCmd::Apply(CRegion& selection) const { selection.Threshold(m_amount); }

// --- Modify ---

void ModifySelectionCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    // The archive order is feather, expand, smooth, while the constructor takes feather, smooth,
    // expand. Swapping the lines here would misread stored commands.
    OCFF::SerializeAsDWord(ar, m_feather);
    OCFF::SerializeAsDWord(ar, m_expand);
    OCFF::SerializeAsDWord(ar, m_smooth);
}

void ModifySelectionCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const ModifySelectionCmd*>(&other)) {
        m_feather = source->m_feather;
        m_smooth = source->m_smooth;
        m_expand = source->m_expand;
    }
}

std::string ModifySelectionCmd::GetDescription(int) const
{
    // The combined command shares the feather command's text, whichever of its three values are
    // set.
    return ModifyStrings::Text(ModifyStrings::IDS_FEATHER_SELECTION);
}

bool ModifySelectionCmd::EditParams()
{
    const auto& dialog = GetSelectionCommandHooks().modifySelectionDialog;
    if (!dialog) return false;
    // The initialisers follow the request's field order, with expand before smooth. The dialog is
    // handed the command's current values, and these are replaced only when it is accepted.
    ModifySelectionRequest request{GetDocument(), m_feather, m_expand, m_smooth};
    if (!dialog(request)) return false;
    m_feather = request.feather;
    m_expand = request.expand;
    m_smooth = request.smooth;
    return true;
}

int ModifySelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!SelectedRegion(document)) return CmdResult::NothingDone;
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;
    // No clamping here: expand may be negative, so -4 reaches Inflate as -4 and contracts.
    ModifyWithProgress(*this, *document, ModifyStrings::IDS_FEATHER_TITLE, [this](CRegion& selection) {
        // The order matters, as each operation works on the result of the one before: smoothing
        // acts on the expanded outline, and feathering comes last to soften the final shape. With
        // all three at zero the selection is unchanged, but the step is still recorded.
        if (m_expand != 0) selection.Inflate(m_expand, kShapeSquare, kInflateSides);
        if (m_smooth != 0) selection.Smooth(m_smooth);
        if (m_feather != 0) selection.Feather(m_feather);
    });
    return CmdResult::Done;
}

// --- Invert ---

std::string CInvertSelectionCmd::GetDescription(int) const
{
    return ModifyStrings::Text(ModifyStrings::IDS_INVERT_SELECTION);
}

int CInvertSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!SelectedRegion(document)) return CmdResult::NothingDone;
    // Inverting has no parameters, so no dialog is asked; its progress caption is a separate text
    // from the undo description.
    ModifyWithProgress(*this, *document, ModifyStrings::IDS_INVERT_SELECTION_PROGRESS, [](CRegion& selection) { selection.Invert(); });
    return CmdResult::Done;
}

// --- Grow and Select Similar ---

void CSelectionColourCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    // Tolerance comes before the sample-merged flag in the archive; loading relies on the same
    // order.
    OCFF::SerializeAsDWord(ar, m_tolerance);
    OCFF::Serialize(ar, m_sampleMerged);
}

void CSelectionColourCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // Matches either colour command, so settings carry over between Grow and Select Similar.
    if (const auto* source = dynamic_cast<const CSelectionColourCmd*>(&other)) {
        m_tolerance = source->m_tolerance;
        m_sampleMerged = source->m_sampleMerged;
    }
}

int CSelectionColourCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CRegion* selection = SelectedRegion(document);
    if (!selection) return CmdResult::NothingDone;
    // The record is made before the bitmap is fetched, so the step exists even when there turns
    // out to be nothing to sample.
    AddModifyRecord(*this, *document);
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    // The pointer holds the bitmap for the whole if statement, which covers the Apply call. A null
    // bitmap skips Apply, yet the closing hint below is still sent to match the opening one.
    if (const Kernel::CPtr<LockedBitmap> source = CDocumentFlattener(document).GetSourceBitmap(m_sampleMerged))
        Apply(*selection, *source, document->GetCanvasRect());
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    return CmdResult::Done;
}

std::string CGrowSelectionCmd::GetDescription(int) const
{
    return ModifyStrings::Text(ModifyStrings::IDS_GROW_SELECTION);
}

void CGrowSelectionCmd::Apply(CRegion& selection, const LockedBitmap& source, const CRect& canvas) const
{
    selection.Grow(m_tolerance, &source, canvas);
}

std::string CSelectSimilarCmd::GetDescription(int) const
{
    return ModifyStrings::Text(ModifyStrings::IDS_SELECT_SIMILAR);
}

void CSelectSimilarCmd::Apply(CRegion& selection, const LockedBitmap& source, const CRect& canvas) const
{
    // The shared Do shows no progress, so this override sets up its own; Grow runs without any.
    CFilterProgress progress;
    progress.SetFrame(GetProgressSink(), ModifyStrings::Text(ModifyStrings::IDS_SIMILAR_SELECTION_PROGRESS));
    progress.Start();
    selection.SetProgress(&progress);
    selection.SelectSimilar(m_tolerance, &source, canvas);
    // Cleared before the local progress object goes out of scope, as the selection lives on.
    selection.SetProgress(nullptr);
    progress.Finish();
}

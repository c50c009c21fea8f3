/*
 * Turns the selection into a path and back, and adds, removes, renames, fills or strokes paths as
 * commands. The Do() methods check their inputs first, put a question through the shared
 * PathCommandHooks where they have one, and only then change the document, so a refusal at those
 * checks leaves it untouched. New paths go through AddPathAsStep, which sends the view hints
 * around the change. Undo rests on records attached to the command, while renaming keeps both
 * names and sets one or the other.
 */
#include "src/commands/paths/PathCmds.h"

#include "platform/common/OCMessage.h"
#include "platform/geom2d/O2DCurve.h"
#include "src/commands/edit/paint/EditTargetPainter.h"
#include "src/commands/paths/PathCommandStrings.h"
#include "src/commands/selection/commands/SelectionCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/vector/BitmapTracer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/PathObject.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/settings/Preferences.h"
#include "src/tools/brush/BrushMt.h"
#include "src/tools/brush/BrushToolStrings.h"
#include "src/tools/brush/CloneTools.h"
#include "src/tools/vector/PathNameGenerator.h"
#include "src/tools/vector/VectorToolStrings.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoPaths.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ToolManager.h"

#include <utility>

IMPLEMENT_SERIAL(CCreatePathFromSelectionCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeletePathCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDuplicatePathCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CFillPathCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CPathToSelectionCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSetPathNameCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CStrokePathCmd, CCmd, VERSIONABLE_SCHEMA | 10)

PathCommandHooks& GetPathCommandHooks()
{
    // One instance, built at the first call and handed out by mutable reference: a dialog
    // installed here serves every later command until it is replaced or cleared.
    static PathCommandHooks hooks;
    return hooks;
}

namespace {

constexpr int kUnitsPerPixel = 32;
// Used for fills only. CPathToSelectionCmd asks for the document's own bits per channel instead,
// because its region is combined into the document's selection.
constexpr int kRegionDepth = 8;

// The next "Path n" name, as a new path object holding the path.
std::unique_ptr<CPathObject> NamedPathObject(CTavrinDoc& document, std::unique_ptr<CPath> path)
{
    // The name has to be set before the move below, which leaves path null. The path is not yet in
    // the document while the generator looks for a name.
    path->SetName(CPathNameGenerator(&document).GenerateName());
    return std::make_unique<CPathObject>(std::move(path));
}

// When no record comes back the path stays added, but the command gets no undo event for it. The
// object is only lent to the record here; the document owns it.
void RecordAddedPath(CCmd& command, CTavrinDoc& document, const CPathObject& object)
{
    if (const auto record = CreateUndoRecord<CUndoAddPath>(&document, UndoType::AddPath)) {
        record->SetPath(object);
        command.AddUndoEvent(record.get());
    }
}

// Shared tail of the commands that create a path. The object must not be null, since it is
// dereferenced for the undo record after the document has taken it.
void AddPathAsStep(CCmd& command, CTavrinDoc& document, std::unique_ptr<CPathObject> object)
{
    // The raw pointer is taken before the move empties object; it stays usable because the
    // document now holds the path object.
    const CPathObject* added = object.get();
    // Must come before AddPath, so that views hear of the change while the old path selection is
    // still in place.
    document.UpdateAllViews(nullptr, Hint::PathSelectionAboutToChange);
    document.AddPath(std::move(object));
    RecordAddedPath(command, document, *added);
    document.SetModifiedAndUpdateAll(Hint::PathsAddedOrRemoved);
    document.UpdateAllViews(nullptr, Hint::PathSelectionChanged);
}

} // namespace

// --- Selection to Path ---

CCreatePathFromSelectionCmd::CCreatePathFromSelectionCmd() { ResetParams(); }

const CParamSchema<CCreatePathFromSelectionCmd>& CCreatePathFromSelectionCmd::Schema()
{
    // Built once and shared by all instances. The entry ties the member to its stored name, and
    // the default 50 repeats the member's initialiser in the header, so change both together.
    static const CParamSchema<CCreatePathFromSelectionCmd> schema(
        10, {ParamField<&CCreatePathFromSelectionCmd::m_smoothness>("Smoothness", 50)});
    return schema;
}

std::string CCreatePathFromSelectionCmd::GetDescription(int) const
{
    return PathCommandStrings::Text(PathCommandStrings::IDS_SELECTION_TO_PATH);
}

// The dialog writes straight into m_smoothness, so Do() traces with the chosen value. The null
// test comes first because calling an empty std::function throws std::bad_function_call.
bool CCreatePathFromSelectionCmd::EditParams()
{
    const auto& dialog = GetPathCommandHooks().selectionToPathDialog;
    return !dialog || dialog(m_smoothness);
}

int CCreatePathFromSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    // A region that exists but is empty counts as no selection, and is refused before any dialog
    // opens.
    if (!selection || selection->IsEmpty()) return CmdResult::NothingDone;
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;
    // Tracing reads the live selection region, so it has to finish before Empty() below, and
    // follows the dialog because it uses the smoothness chosen there.
    std::unique_ptr<CPathObject> object = NamedPathObject(
        *document, CBitmapTracer().TraceRegionToPath(selection, O2DLtScale(kUnitsPerPixel), m_smoothness));
    // The selection record is created while the region still holds its pixels; after Empty() there
    // would be nothing left to bring back. The added path gets a second event on this same
    // command, so one undo reverts both.
    if (const auto record = CUndoFactory::CreateUndoEvent(document, UndoType::SelectionEdit)) AddUndoEvent(record.get());
    document->UpdateAllViews(nullptr, Hint::SelectionAboutToMove);
    selection->Empty();
    AddPathAsStep(*this, *document, std::move(object));
    document->SetModifiedAndUpdateAll(Hint::SelectionMoved);
    return CmdResult::Done;
}

// --- Delete Path ---

std::string CDeletePathCmd::GetDescription(int) const
{
    return PathCommandStrings::Text(PathCommandStrings::IDS_DELETE_PATH);
}

int CDeletePathCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CPathObject* object = document ? document->GetActivePathObject() : nullptr;
    if (!object) return CmdResult::NothingDone;
    // The index must be read before the removal, as the object is no longer in the document's list
    // afterwards. The record needs it to put the path back in its old place.
    const int index = document->GetPathObjectIndex(object);
    document->UpdateAllViews(nullptr, Hint::PathSelectionAboutToChange);
    // Ownership passes from the document to removed and then into the record, so the path object
    // outlives its removal and undo can return it.
    std::unique_ptr<CPathObject> removed = document->RemovePathObject(object);
    Kernel::CPtr<CUndoRemovePath> record(new CUndoRemovePath(document));
    record->SetPath(std::move(removed), index);
    AddUndoEvent(record.get());
    document->SetModifiedAndUpdateAll(Hint::PathsAddedOrRemoved);
    document->UpdateAllViews(nullptr, Hint::PathSelectionChanged);
    return CmdResult::Done;
}

// --- Duplicate Path ---

std::string CDuplicatePathCmd::GetDescription(int) const
{
    return PathCommandStrings::Text(PathCommandStrings::IDS_DUPLICATE_PATH);
}

int CDuplicatePathCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const CPath* source = document ? document->GetActivePath() : nullptr;
    if (!source) return CmdResult::NothingDone;
    // A full copy, so the source path keeps its own items and name. Only the copy is renamed:
    // "Path 9" gives "Path 9 Copy".
    auto copy = std::make_unique<CPath>(*source);
    copy->SetName(CPathNameGenerator(document).GenerateCopyName(source->GetName()));
    AddPathAsStep(*this, *document, std::make_unique<CPathObject>(std::move(copy)));
    return CmdResult::Done;
}

// --- Fill Path ---

CFillPathCmd::CFillPathCmd() { ResetParams(); }

const CParamSchema<CFillPathCmd>& CFillPathCmd::Schema()
{
    // The defaults describe a plain fill: smooth edges, no feather, full opacity. DWORD(0) gives
    // the default the same type as m_blendMode, where a bare 0 would be an int.
    static const CParamSchema<CFillPathCmd> schema(10, {
        ParamField<&CFillPathCmd::m_antialias>("Antialias", true),
        ParamField<&CFillPathCmd::m_featherRadius>("FeatherRadius", 0),
        ParamField<&CFillPathCmd::m_blendMode>("BlendMode", DWORD(0)),
        ParamField<&CFillPathCmd::m_opacity>("Opacity", 100),
        ParamField<&CFillPathCmd::m_preserveTransparency>("PreserveTransparency", false),
    });
    return schema;
}

std::string CFillPathCmd::GetDescription(int) const
{
    return OCResString(VectorToolStrings::NewPath, VectorToolStrings::Module()).str();
}

int CFillPathCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    // The conditional covers the whole && test: without a document or an active layer the path is
    // not even looked up.
    const CPath* path = document && document->GetActiveLayer() ? document->GetActivePath() : nullptr;
    if (!path) return CmdResult::NothingDone;
    std::unique_ptr<CRegion> area = path->CreateRegion(m_antialias, m_featherRadius, kRegionDepth, 0);
    if (!area) return CmdResult::NothingDone;
    // An empty selection means no restriction. Intersecting with it would leave nothing to fill,
    // so it is skipped just like a missing one.
    if (const CRegion* selection = document->GetSelectionRegion(); selection && !selection->IsEmpty())
        area->Combine(*selection, CPathToSelectionCmd::Intersect);
    // The colour depends on the edit target: on a layer mask with the mask foreground 0x808080,
    // the filled pixels become 0x80.
    CSolidFill fill(GetPreferences().GetForeColour(document->GetEditTarget()), 255);
    PaintSettings settings;
    settings.blendMode = int(m_blendMode);
    settings.opacityPercent = m_opacity;
    settings.lockTransparency = m_preserveTransparency;
    settings.antialias = m_antialias;
    // Nothing may return between BeginEdit and EndEdit, which is why the fill's outcome is held in
    // filled and turned into a result only after the edit is closed.
    document->BeginEdit();
    // A path lying wholly outside the selection leaves an empty area after the intersection; an
    // empty rectangle is then passed instead of asking that region for bounds.
    const CRect rect = area->IsEmpty() ? CRect() : area->GetBounds();
    const bool filled = FillEditTarget(*this, *document, fill, area.get(), rect, settings);
    document->EndEdit();
    return filled ? CmdResult::Done : CmdResult::NothingDone;
}

// --- Path to Selection ---

CPathToSelectionCmd::CPathToSelectionCmd() { ResetParams(); }

// Delegates to the default constructor so that ResetParams() runs first; the three arguments are
// stored afterwards and are not overwritten by the reset.
CPathToSelectionCmd::CPathToSelectionCmd(int featherRadius, int mode, bool antialias) : CPathToSelectionCmd()
{
    m_featherRadius = featherRadius;
    m_mode = mode;
    m_antialias = antialias;
}

const CParamSchema<CPathToSelectionCmd>& CPathToSelectionCmd::Schema()
{
    static const CParamSchema<CPathToSelectionCmd> schema(10, {
        ParamField<&CPathToSelectionCmd::m_featherRadius>("FeatherRadius", 0),
        ParamField<&CPathToSelectionCmd::m_mode>("Mode", int(Replace)),
        ParamField<&CPathToSelectionCmd::m_antialias>("Antialias", true),
    });
    return schema;
}

std::string CPathToSelectionCmd::GetDescription(int) const
{
    // m_mode is read at each call, so the text follows a mode changed in the dialog.
    return OCResString(m_mode == Replace ? SelectionCommandStrings::IDS_NEW_SELECTION
                                         : SelectionCommandStrings::IDS_MODIFY_SELECTION,
                       SelectionCommandStrings::Module())
        .str();
}

// All three values are passed by reference and changed in place. Without a dialog the current
// values stand and the command goes on.
bool CPathToSelectionCmd::EditParams()
{
    const auto& dialog = GetPathCommandHooks().pathToSelectionDialog;
    return !dialog || dialog(m_featherRadius, m_mode, m_antialias);
}

int CPathToSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const CPath* path = document ? document->GetActivePath() : nullptr;
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    // Only a missing region is refused. An empty one is fine, since the path's area can be added
    // to it.
    if (!path || !selection) return CmdResult::NothingDone;
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;
    // Built after the dialog, which may have changed the feather radius and antialiasing, and
    // before any hint or change, so a failure here leaves the document as it was.
    const std::unique_ptr<CRegion> area =
        path->CreateRegion(m_antialias, m_featherRadius, document->GetBitsPerChannel(), 0);
    if (!area) return CmdResult::NothingDone;
    if (const auto record = CUndoFactory::CreateUndoEvent(document, UndoType::SelectionEdit)) AddUndoEvent(record.get());
    document->UpdateAllViews(nullptr, Hint::SelectionAboutToChange);
    document->UpdateAllViews(nullptr, Hint::ActivePathAboutToChange);
    // Replace is emptying followed by Add. Subtract (2) and Intersect (3) go to Combine as they
    // are, and any other value, such as 7, falls back to Add. Subtracting columns 5 to 9 from a
    // selection of columns 0 to 9 leaves 0 to 4.
    if (m_mode == Replace) selection->Empty();
    const int combine = m_mode == Subtract || m_mode == Intersect ? m_mode : int(Add);
    selection->Combine(*area, combine);
    // Deactivated only after the area has been taken from the path; the views were told through
    // ActivePathAboutToChange above.
    document->SetActivePathOwner(nullptr);
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    return CmdResult::Done;
}

// --- Rename Path ---

std::string CSetPathNameCmd::GetDescription(int) const
{
    return PathCommandStrings::Text(PathCommandStrings::IDS_RENAME_PATH);
}

int CSetPathNameCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CPathObject* object = document ? document->GetActivePathObject() : nullptr;
    if (!object || !object->GetPath()) return CmdResult::NothingDone;
    m_oldName = object->GetPath()->GetName();
    // Undo and Redo look the path up again by this index instead of keeping a pointer, which could
    // dangle once another command removes the object. It holds while steps are undone and redone
    // in order, so that the path list is the same as now.
    m_pathIndex = document->GetPathObjectIndex(object);
    // The dialog edits a copy, so cancelling leaves the path and m_oldName alone. Without a dialog
    // the old name is simply set again and the result is Done.
    std::string name = m_oldName;
    const auto& dialog = GetPathCommandHooks().pathPropertiesDialog;
    if (dialog && !dialog(name)) return CmdResult::Cancelled;
    m_newName = name;
    return Rename(m_newName);
}

// Common to Do, Undo and Redo. It finds the object afresh and returns NothingDone if the index no
// longer leads to a path.
int CSetPathNameCmd::Rename(const std::string& name)
{
    CTavrinDoc* document = GetDocument();
    CPathObject* object = document ? document->GetPathObject(m_pathIndex) : nullptr;
    if (!object || !object->GetPath()) return CmdResult::NothingDone;
    object->GetPath()->SetName(name);
    // SetName acts on the path inside the object, so the object is told separately that its path
    // has changed.
    object->OnPathChanged();
    document->SetModifiedAndUpdateAll(Hint::PathNameChanged);
    return CmdResult::Done;
}

// No undo record is attached by this command; the two stored names and the index are all it needs
// to go back and forth.
void CSetPathNameCmd::Undo() { Rename(m_oldName); }

void CSetPathNameCmd::Redo() { Rename(m_newName); }

// --- Stroke Path ---

std::string CStrokePathCmd::GetDescription(int) const
{
    return PathCommandStrings::Text(PathCommandStrings::IDS_STROKE_PATH);
}

int CStrokePathCmd::Do()
{
    // The cast gives null for any other kind of tool, and also when there is no current tool.
    auto* brush = dynamic_cast<CBrushMt*>(CToolManager::Instance().GetCurrentTool());
    if (!brush) return CmdResult::NothingDone;
    // An ordinary brush makes clone null and passes. Only a clone tool without a valid source
    // stops here, before any stroke begins.
    if (const auto* clone = dynamic_cast<CCloneMt*>(brush); clone && !clone->IsSourceValid()) {
        OCShowMessage(OCMessageKind::Information,
                      OCResString(BrushToolStrings::DefineCloneSource, BrushToolStrings::Module()).str());
        return CmdResult::NothingDone;
    }
    return brush->StrokeActivePath() ? CmdResult::Done : CmdResult::NothingDone;
}

void RegisterPathCommands(CommandRegistry& registry)
{
    AddCommandClass<CCreatePathFromSelectionCmd>(registry);
    AddCommandClass<CDeletePathCmd>(registry);
    AddCommandClass<CDuplicatePathCmd>(registry);
    AddCommandClass<CFillPathCmd>(registry);
    AddCommandClass<CPathToSelectionCmd>(registry);
    AddCommandClass<CSetPathNameCmd>(registry);
    AddCommandClass<CStrokePathCmd>(registry);
}

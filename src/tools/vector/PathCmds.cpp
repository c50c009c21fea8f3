/*
 * Changes the document's paths in three ways: adding an item to the active path, adding a new
 * path, and replacing an owner's path. Each Do attaches an undo record and sends notices before
 * and after the change. The record of an edited path is taken before the edit, to hold the old
 * state, while that of a new path is made once the path is in the document. The change still goes
 * ahead when no record is created.
 */
#include "src/tools/vector/PathCmds.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/PathObject.h"
#include "src/tools/vector/PathNameGenerator.h"
#include "src/tools/vector/VectorToolStrings.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoPaths.h"

namespace {
constexpr double kPathUnitsPerPixel = 32;

// The static cast relies on a path item duplicating itself as a path item; the caller owns the
// copy.
std::unique_ptr<CPathItem> DuplicateItem(const CPathItem& item)
{
    return std::unique_ptr<CPathItem>(static_cast<CPathItem*>(item.Duplicate()));
}
} // namespace

// --- CAddToPathCmd ---

CAddToPathCmd::CAddToPathCmd(std::unique_ptr<CPathItem> item, std::uint32_t combineMode, bool addCopy)
    : m_item(std::move(item)), m_combineMode(combineMode), m_addCopy(addCopy)
{
}

CAddToPathCmd::~CAddToPathCmd() = default;

std::string CAddToPathCmd::GetDescription(int) const
{
    return OCResString(VectorToolStrings::NewPath, VectorToolStrings::Module()).str();
}

int CAddToPathCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CPath* path = document ? document->GetActivePath() : nullptr;
    // A command that gives its item away can add it once; with addCopy it keeps the item and can
    // add a fresh copy on another run.
    if (!path || !m_item || (!m_addCopy && m_added)) return CmdResult::NothingDone;
    document->SetModifiedAndUpdateAll(Hint::ActivePathAboutToChange);
    if (const auto record = CreateUndoRecord<CUndoPathEdit>(document, UndoType::PathEdit)) {
        record->SetPath(*document->GetActivePathOwner());
        AddUndoEvent(record.get());
    }
    // With an identity world transform, 320 units in the item become 320 / 32 = 10 in the path.
    O2DLtBase toUnits = path->GetWorldTransform();
    toUnits += O2DLtScale(kPathUnitsPerPixel);
    O2DLtBase fromUnits;
    if (!toUnits.GetInverse(fromUnits)) return CmdResult::NothingDone;
    m_item->SetTransform(fromUnits);
    m_item->SetCombineMode(m_combineMode);
    // The transform and combine mode are set before this, so a copy takes them along.
    std::unique_ptr<CPathItem> item = m_addCopy ? DuplicateItem(*m_item) : std::move(m_item);
    // Taken before the move, after which the path owns the item.
    m_added = item.get();
    path->AddItem(std::move(item));
    document->NotifyActivePathChanged();
    document->SetModifiedAndUpdateAll(Hint::ActivePathChanged);
    return CmdResult::Done;
}

// --- CCreatePathCmd ---

CCreatePathCmd::CCreatePathCmd(std::unique_ptr<CPathItem> item, bool selectItem)
    : m_item(std::move(item)), m_selectItem(selectItem)
{
}

CCreatePathCmd::~CCreatePathCmd() = default;

namespace {
CCreatePathCmd::NameDialog& NewPathNameDialog()
{
    // A local static is built on first use, so the dialog can be installed at any time, even
    // during start-up.
    static CCreatePathCmd::NameDialog dialog;
    return dialog;
}
} // namespace

void CCreatePathCmd::SetNameDialog(NameDialog dialog) { NewPathNameDialog() = std::move(dialog); }

std::string CCreatePathCmd::GetDescription(int) const
{
    return OCResString(VectorToolStrings::NewPath, VectorToolStrings::Module()).str();
}

int CCreatePathCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    std::string name = CPathNameGenerator(document).GenerateName();
    if (IsInteractive() && NewPathNameDialog()) {
        // The dialog edits a scratch copy, so the generated name survives an empty entry.
        // Cancelling returns before the document is touched.
        std::string typed = name;
        if (!NewPathNameDialog()(typed)) return CmdResult::Cancelled;
        if (!typed.empty()) name = typed;
    }
    auto path = std::make_unique<CPath>();
    path->SetName(name);
    CPathItem* copy = nullptr;
    if (m_item) {
        // m_item stays with the command, so running it again adds another path with its own copy.
        std::unique_ptr<CPathItem> item = DuplicateItem(*m_item);
        copy = item.get();
        path->AddItem(std::move(item));
    }
    auto object = std::make_unique<CPathObject>(std::move(path));
    // Kept because the object is moved into AddPath and the undo record needs it afterwards.
    const CPathObject* added = object.get();
    document->SetModifiedAndUpdateAll(Hint::PathSelectionAboutToChange);
    document->AddPath(std::move(object));
    if (m_selectItem && copy) document->SetActivePathItem(copy);
    if (const auto record = CreateUndoRecord<CUndoAddPath>(document, UndoType::AddPath)) {
        record->SetPath(*added);
        AddUndoEvent(record.get());
    }
    document->SetModifiedFlag(true);
    document->SetModifiedAndUpdateAll(Hint::PathsAddedOrRemoved);
    document->SetModifiedAndUpdateAll(Hint::PathSelectionChanged);
    return CmdResult::Done;
}

// --- EditPathCmd ---

EditPathCmd::EditPathCmd(CPathOwner* owner, std::unique_ptr<CPath> path) : m_owner(owner), m_path(std::move(path)) {}

EditPathCmd::~EditPathCmd() = default;

int EditPathCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !m_owner || !m_owner->GetPath()) return CmdResult::NothingDone;
    if (const auto record = CreateUndoRecord<CUndoPathEdit>(document, UndoType::PathEdit)) {
        record->SetPath(*m_owner);
        AddUndoEvent(record.get());
    }
    document->SetModifiedAndUpdateAll(Hint::ActivePathAboutToChange);
    // The owner gets a copy, so m_path remains for another run; a null path is passed on as null.
    m_owner->SetPath(m_path ? std::make_unique<CPath>(*m_path) : nullptr);
    document->SetModifiedAndUpdateAll(Hint::ActivePathChanged);
    return CmdResult::Done;
}

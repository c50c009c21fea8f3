/*
 * These commands switch the owner of the document's active path: a path object found by name, a
 * given layer, or null for none. Each surrounds the switch with two view updates, so views can
 * still act on the old owner at PathSelectionAboutToChange and read the new one at
 * PathSelectionChanged. That order must be kept.
 */
#include "src/commands/layers/stack/SelectPathCmd.h"

#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/vector/Path.h"
#include "src/document/layer/Layer.h"
#include "src/document/vector/PathObject.h"
#include "src/tools/vector/VectorToolStrings.h"

IMPLEMENT_SERIAL(CSelectPathCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSelectLayerPathCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeselectPathCmd, CCmd, VERSIONABLE_SCHEMA | 10)

CSelectPathCmd::CSelectPathCmd() { ResetParams(); }

CSelectPathCmd::CSelectPathCmd(const CPathObject& path) : CSelectPathCmd()
{
    // A path object that has no path leaves the name empty.
    if (const CPath* owned = path.GetPath()) m_name = owned->GetName();
}

const CParamSchema<CSelectPathCmd>& CSelectPathCmd::Schema()
{
    static const CParamSchema<CSelectPathCmd> schema(10, {
        ParamField<&CSelectPathCmd::m_name>("PathName", std::string()),
    });
    return schema;
}

std::string CSelectPathCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_SELECT_PATH);
}

int CSelectPathCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    // The path is looked up when the command runs and no pointer to it is kept, so a stored step
    // works by name on the document it is run on.
    CPathObject* path = document ? document->FindPathObjectByName(m_name) : nullptr;
    if (!path) return CmdResult::NothingDone;
    document->BeginEdit();
    document->UpdateAllViews(nullptr, Hint::PathSelectionAboutToChange);
    document->SetActivePathOwner(path);
    document->UpdateAllViews(nullptr, Hint::PathSelectionChanged);
    document->EndEdit();
    return CmdResult::Done;
}

std::string CSelectLayerPathCmd::GetDescription(int) const
{
    return OCResString(VectorToolStrings::NewPath, VectorToolStrings::Module()).str();
}

int CSelectLayerPathCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    document->BeginEdit();
    document->UpdateAllViews(nullptr, Hint::PathSelectionAboutToChange);
    // The layer is a plain pointer the command does not own, so it must still exist when Do runs.
    // A default-constructed command passes null here.
    document->SetActivePathOwner(m_layer);
    document->UpdateAllViews(nullptr, Hint::PathSelectionChanged);
    document->EndEdit();
    return CmdResult::Done;
}

std::string CDeselectPathCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_DESELECT_PATH);
}

int CDeselectPathCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    // With no active path the command stops before the first update, so views are not told of a
    // change that does not happen.
    if (!document || !document->GetActivePathOwner()) return CmdResult::NothingDone;
    document->UpdateAllViews(nullptr, Hint::PathSelectionAboutToChange);
    document->SetActivePathOwner(nullptr);
    document->SetModifiedFlag(true);
    document->UpdateAllViews(nullptr, Hint::PathSelectionChanged);
    return CmdResult::Done;
}

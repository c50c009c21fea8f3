/*
 * Replaces filter parameters in the active filter layer: CSetFilterLayerParamsCmd those of one
 * filter, chosen by group and item, SetFilterLayerQuenvelFiltersCmd those set through
 * SetQuenvelParams. Each command owns its new parameters and gives the layer a clone, so they
 * remain for storing or copying the command. Do hands the layer to an undo record before changing
 * it, and updates the views last. Only the first command can ask the user, through the installed
 * editor.
 */
#include "src/commands/layers/stack/FilterLayerParamsCmds.h"

#include "platform/afx/Archive.h"
#include "platform/raster/filters/FilterParams.h"
#include "platform/schema/OCFF.h"
#include "src/commands/layers/stack/FilterParamsArchive.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"
#include "src/filters/FilterFactory.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFilterLayer.h"
#include "src/undo/records/UndoQuenvel.h"

IMPLEMENT_SERIAL(CSetFilterLayerParamsCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(SetFilterLayerQuenvelFiltersCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
// Results of GetEditorKind that Do treats apart: -1 ends the command with nothing done, 0 applies
// the given parameters without asking. Other kinds are passed on to the editor.
constexpr int kNotEditable = -1;
constexpr int kNoEditor = 0;

FilterLayerEditor& InstalledFilterLayerEditor()
{
    static FilterLayerEditor editor;
    return editor;
}

// A null answer covers no document, paint-to-select mode, no active layer and an active layer of
// another type, so callers need a single test.
CFilterLayer* ActiveFilterLayer(const CTavrinDoc* document)
{
    return document && !document->IsQuickMask() ? dynamic_cast<CFilterLayer*>(document->GetActiveLayer()) : nullptr;
}

void UpdateFilteredLayer(CTavrinDoc& document, CFilterLayer& layer)
{
    CDocumentLayer hint;
    hint.AddLayer(&layer);
    document.SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
}
} // namespace

// --- CSetFilterLayerParamsCmd ---

CSetFilterLayerParamsCmd::CSetFilterLayerParamsCmd() { ResetParams(); }

CSetFilterLayerParamsCmd::CSetFilterLayerParamsCmd(int group, int item, std::unique_ptr<CFilterParams> params)
    : CSetFilterLayerParamsCmd()
{
    m_group = group;
    m_item = item;
    m_params = std::move(params);
}

CSetFilterLayerParamsCmd::~CSetFilterLayerParamsCmd() = default;

const CParamSchema<CSetFilterLayerParamsCmd>& CSetFilterLayerParamsCmd::Schema()
{
    static const CParamSchema<CSetFilterLayerParamsCmd> schema(10, {
        ParamField<&CSetFilterLayerParamsCmd::m_item>("Item", -1),
    });
    return schema;
}

void CSetFilterLayerParamsCmd::Serialize(CArchive& ar)
{
    // The base part comes first, then the parameters. Loading runs through the same two calls, so
    // changing their order would make stored steps unreadable.
    CParamCmd::Serialize(ar);
    SerializeFilterParams(ar, m_params);
}

void CSetFilterLayerParamsCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CSetFilterLayerParamsCmd*>(&other)) {
        // The schema holds only the item, so group and parameters are copied by hand. The
        // parameters are cloned because each command is the sole owner of its own.
        m_group = source->m_group;
        m_params = source->m_params ? source->m_params->Clone() : nullptr;
    }
}

void CSetFilterLayerParamsCmd::SetEditor(FilterLayerEditor editor) { InstalledFilterLayerEditor() = std::move(editor); }

std::string CSetFilterLayerParamsCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_SET_FILTER_LAYER_OPTIONS);
}

int CSetFilterLayerParamsCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CFilterLayer* layer = ActiveFilterLayer(document);
    const CFilterParams* current = layer ? layer->GetFilterParams(m_group, m_item) : nullptr;
    if (!current) return CmdResult::NothingDone;
    // The kind depends on the type of the parameters now in the layer, not on those given to the
    // command.
    const int kind = CFilterFactory::GetEditorKind(current->GetType());
    if (kind == kNotEditable) return CmdResult::NothingDone;
    if (IsInteractive() && kind != kNoEditor) {
        const FilterLayerEditor& editor = InstalledFilterLayerEditor();
        if (!editor) return CmdResult::NothingDone;
        std::unique_ptr<CFilterParams> edited;
        // The editor gets the command's parameters, which may be null, and returns its choice in
        // edited. If it answers Done but leaves edited empty, the earlier parameters stay; any
        // other result ends the command before the layer is touched.
        const int result = editor(*document, *layer, m_group, m_item, kind, m_params.get(), edited);
        if (result != CmdResult::Done) return result;
        if (edited) m_params = std::move(edited);
    }
    if (!m_params) return CmdResult::NothingDone;
    // The record must see the layer before SetFilterParams, while it still holds the old
    // parameters. With undo off there is no record and the change is made without one.
    if (const auto record = CreateUndoRecord<CUndoSetFilterLayerParams>(document, UndoType::SetFilterLayerParams)) {
        record->SetItem(layer, m_group, m_item);
        AddUndoEvent(record.get());
    }
    if (!layer->SetFilterParams(m_group, m_item, m_params->Clone())) return CmdResult::NothingDone;
    UpdateFilteredLayer(*document, *layer);
    return CmdResult::Done;
}

// --- SetFilterLayerQuenvelFiltersCmd ---

SetFilterLayerQuenvelFiltersCmd::SetFilterLayerQuenvelFiltersCmd() = default;

SetFilterLayerQuenvelFiltersCmd::SetFilterLayerQuenvelFiltersCmd(std::unique_ptr<CFilterParams> params)
    : m_params(std::move(params))
{
}

SetFilterLayerQuenvelFiltersCmd::~SetFilterLayerQuenvelFiltersCmd() = default;

void SetFilterLayerQuenvelFiltersCmd::Serialize(CArchive& ar)
{
    // This command has no parameter schema, so it handles its version number itself, ahead of the
    // base part.
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    SerializeFilterParams(ar, m_params);
}

void SetFilterLayerQuenvelFiltersCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const SetFilterLayerQuenvelFiltersCmd*>(&other))
        m_params = source->m_params ? source->m_params->Clone() : nullptr;
}

std::string SetFilterLayerQuenvelFiltersCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_SET_FILTER_LAYER_OPTIONS);
}

int SetFilterLayerQuenvelFiltersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CFilterLayer* layer = ActiveFilterLayer(document);
    // There is no dialog for this command: it works only when run non-interactively with
    // parameters already given.
    if (!layer || IsInteractive() || !m_params) return CmdResult::NothingDone;
    if (const auto record =
            CreateUndoRecord<UndoSetFilterLayerQuenvelParams>(document, UndoType::SetFilterLayerQuenvelParams)) {
        record->SetLayer(layer);
        AddUndoEvent(record.get());
    }
    // The layer is given a clone, so whatever it does with it, m_params stays intact.
    std::unique_ptr<CFilterParams> copy = m_params->Clone();
    if (!layer->SetQuenvelParams(copy)) return CmdResult::NothingDone;
    UpdateFilteredLayer(*document, *layer);
    return CmdResult::Done;
}

#pragma once
// The commands that change a filter layer's filters: CSetFilterLayerParamsCmd replaces the
// parameters of one filter, after its editor (adjustment dialog, filter dialog or photo
// workspace session) when run interactively; SetFilterLayerQuenvelFiltersCmd puts a Quenvel
// parameter set onto the layer. Each is one undo step.
#include "src/commands/base/ParamCmd.h"

#include <functional>
#include <memory>

class CFilterLayer;
class CFilterParams;
class CTavrinDoc;

// Runs the editor of the filter's kind (CFilterFactory::GetEditorKind) on the filter at
// (group, item) of the layer, starting from the given parameters (null: the filter's own);
// on OK answers 0 with the accepted parameters in edited, else 2 (cancelled) or 1.
using FilterLayerEditor = std::function<int(CTavrinDoc& document, CFilterLayer& layer, int group, int item,
                                            int editorKind, const CFilterParams* start,
                                            std::unique_ptr<CFilterParams>& edited)>;

class CSetFilterLayerParamsCmd : public CParamCmd<CSetFilterLayerParamsCmd> {
    DECLARE_SERIAL(CSetFilterLayerParamsCmd)
public:
    CSetFilterLayerParamsCmd();
    // Takes the parameters over (none: the editor supplies them).
    CSetFilterLayerParamsCmd(int group, int item, std::unique_ptr<CFilterParams> params);
    ~CSetFilterLayerParamsCmd() override;

    // The item index; the parameters travel after it (Serialize). The group is not stored.
    static const CParamSchema<CSetFilterLayerParamsCmd>& Schema();
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // "Set Filter Layer Options".
    std::string GetDescription(int) const override;
    // NothingDone without an active filter layer and filter, in paint-to-select mode, for a
    // filter no editor edits, without parameters or when the re-render fails; Cancelled
    // when the editor is cancelled.
    int Do() override;

    // The program installs the editors it has; unset, interactive runs answer NothingDone.
    static void SetEditor(FilterLayerEditor editor);

private:
    int m_group = 0;
    int m_item = -1;
    std::unique_ptr<CFilterParams> m_params;
};

class SetFilterLayerQuenvelFiltersCmd : public CCmd {
    DECLARE_SERIAL(SetFilterLayerQuenvelFiltersCmd)
public:
    SetFilterLayerQuenvelFiltersCmd();
    // Takes the parameters over.
    explicit SetFilterLayerQuenvelFiltersCmd(std::unique_ptr<CFilterParams> params);
    ~SetFilterLayerQuenvelFiltersCmd() override;

    // Schema 10, the base part, the parameters as an object.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // "Set Filter Layer Options".
    std::string GetDescription(int) const override;
    // NothingDone without an active filter layer or parameters, in paint-to-select mode,
    // when run interactively (it has no dialog) and when applying the set fails.
    int Do() override;

private:
    std::unique_ptr<CFilterParams> m_params;
};

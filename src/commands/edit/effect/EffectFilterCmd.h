#pragma once
// CEffectFilterCmd: applies one filter or adjustment, given as its parameters, to what the
// document edits (the active layer's pixels, its mask or height map, or the active alpha
// channel), inside the pixel selection and on the active colour channels only, as one undo
// step. Before it acts it can let the user edit the parameters in the filter kind's editor;
// the final render shows progress in the main frame and stops on Esc. On a filter layer the
// effect becomes one more filter item of the layer, which re-renders it. Every successful
// application through the direct path or the filter dialog becomes the filter factory's last
// filter, which Repeat replays.
#include "src/undo/core/Cmd.h"

#include <memory>

class CFilterParams;
class LockedBitmap;

class CEffectFilterCmd : public CCmd {
    DECLARE_SERIAL(CEffectFilterCmd)
public:
    static constexpr int kSchema = 10;
    // Apply's answer when the user stopped the render.
    static constexpr int kRenderCancelled = -1;

    CEffectFilterCmd() = default;
    // Takes the parameters.
    explicit CEffectFilterCmd(std::unique_ptr<CFilterParams> params);
    ~CEffectFilterCmd() override;

    // Schema 10, the base part, the parameters as an archived object. A stored obsolete kind
    // (type 50) becomes default black-and-white film, HSL with colourize on becomes colourize.
    void Serialize(CArchive& ar) override;
    // The filter's display name; empty for a kind the factory does not list.
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override;
    // NothingDone without a document or a layer, for locked pixels, for a group, adjustment or
    // vector layer while its pixels are edited, for a colour format the kind does not take and
    // for a kind without an editor; Cancelled when the user cancels the editor or the render.
    int Do() override;
    void CopyFrom(const CCmd& other) override;
    // The parameters' first value out of range.
    std::string ParamsOutOfRange() const override;

    const CFilterParams* GetParams() const { return m_params.get(); }

    // Renders the parameters into the edit target, or blends a finished result (the filter
    // dialog's full-size preview) in. 0 done (also when the selection misses the target),
    // 1 nothing could be done, kRenderCancelled when the user stopped the render. On a filter
    // layer whose pixels are edited it adds the parameters as a filter item instead.
    int Apply(const CFilterParams& params, const LockedBitmap* finished);
    // Adds a copy of the parameters to the active filter layer: into the selected filter group,
    // or, without one or with a selection, into a new numbered group masked by the selection,
    // which becomes the selected group. 0 done, 1 no filter layer or no such group.
    int AddToFilterLayer(const CFilterParams& params);

private:
    void Normalise();
    int EditWithFilterDialog();
    int EditWithAdjustmentDialog();
    // A Filter Gallery session on the layer's image; its parameters replace the command's.
    int EditWithCorvane();
    // Keeps a copy of the parameters as the factory's last filter.
    void RememberAsLastFilter() const;

    std::unique_ptr<CFilterParams> m_params;
};

#pragma once
// CSetLayerFillCmd: gives the active vector layer (shape, quick-shape or text layer) a new
// fill, as one undo step that gives the old fill back. A solid fill on a text layer whose
// fill is solid recolours the text through the text engine instead. With the interactive flag
// the fill dialog supplies the fill.
#include "src/undo/core/Cmd.h"

#include <memory>

class CFill;
class CTypeLayer;

class CSetLayerFillCmd : public CCmd {
    DECLARE_SERIAL(CSetLayerFillCmd)
public:
    static constexpr int kSchema = 10;

    CSetLayerFillCmd();
    // Takes the fill; a command given a fill shows no dialog.
    explicit CSetLayerFillCmd(std::unique_ptr<CFill> fill);
    ~CSetLayerFillCmd() override;

    const CFill* GetFill() const { return m_fill.get(); }

    // Schema 10, the base part, the fill as an archived object.
    void Serialize(CArchive& ar) override;
    // "Edit Fill".
    std::string GetDescription(int) const override;
    // The options and a clone of the other's fill.
    void CopyFrom(const CCmd& other) override;
    // NothingDone without a document, an active vector layer or a fill; Cancelled when the
    // dialog is.
    int Do() override;

private:
    // The text route: the colour goes onto all of the text as a nested text-properties step.
    int RecolourText(CTavrinDoc& document, CTypeLayer& layer);

    std::unique_ptr<CFill> m_fill;
};

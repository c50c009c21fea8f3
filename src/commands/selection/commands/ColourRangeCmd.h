#pragma once
// CColourRangeCmd: the selection from a range of colours of the active layer (sampled
// CIELAB colours, a hue range or a tone range). With nothing selected it selects the
// matching pixels; with a selection it keeps only the matching part of it. Interactive, it
// asks the Colour Range dialog, which previews the match on the document.
#include "src/undo/core/Cmd.h"

#include <memory>

class CReplaceColourParams;

class CColourRangeCmd : public CCmd {
    DECLARE_SERIAL(CColourRangeCmd)
public:
    CColourRangeCmd();
    explicit CColourRangeCmd(const CReplaceColourParams& params);
    ~CColourRangeCmd() override;

    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    bool EditParams() override;
    // Schema 10, the CCmd part, the parameters' own archive form.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    int Do() override;

    const CReplaceColourParams& GetParams() const { return *m_params; }

private:
    std::unique_ptr<CReplaceColourParams> m_params;
};

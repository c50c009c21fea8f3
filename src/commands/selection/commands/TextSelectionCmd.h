#pragma once
// CCreateTextSelectionCmd: the selection shaped like a text: the text flow is laid out by the
// text engine, rendered, and the glyphs' coverage is combined into the selection. The command
// owns its own copy of the flow and builds its layout and column from it whenever it is made,
// copied or read.
#include "src/commands/selection/commands/SetSelectionCmd.h"

#include "platform/kernel/RefCount.h"

namespace Prosel {
class CColumn;
class CLayout;
class CProsel;
} // namespace Prosel

class CCreateTextSelectionCmd : public CSetSelectionCmd {
    DECLARE_SERIAL(CCreateTextSelectionCmd)
public:
    static constexpr int kSchema = 11;

    CCreateTextSelectionCmd();
    // The text's top-left in document pixels; the flow is copied.
    CCreateTextSelectionCmd(CPoint topLeft, const Prosel::CProsel& flow, bool antialias, DWORD mode);
    ~CCreateTextSelectionCmd() override;

    std::string GetDescription(int) const override;
    // Schema 11: the base part, unit, position, anti-alias, then the flow as an object. The
    // older form (below 11) held the plain text and a font record, which is read into a flow.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // The rendered glyphs' coverage at the position, as an 8-bit region; null without text.
    std::unique_ptr<CRegion> CreateRegion() override;

    const Prosel::CProsel* GetFlow() const { return m_flow.get(); }

private:
    // The flow becomes a copy of the one given, with a new artistic layout and column.
    void TakeFlow(const Prosel::CProsel& flow);
    void ReadOlderForm(CArchive& ar);

    Kernel::CPtr<Prosel::CProsel> m_flow;
    Kernel::CPtr<Prosel::CLayout> m_layout;
    Kernel::CPtr<Prosel::CColumn> m_column;
    DWORD m_unit = kPixelUnit;
    O2DDblPoint m_position;
    bool m_antialias = true;
};

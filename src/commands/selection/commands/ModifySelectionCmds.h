#pragma once
// The commands that change the selection's shape or softness in place: the amount commands
// (border, contract, expand, feather, smooth, threshold), the combined modify, invert, grow
// and select similar. Each is one undo step holding the selection as it was; the amount and
// modify commands ask for their values in a dialog when they run interactively, a dialog that
// always starts at its own initial value.
#include "src/undo/core/Cmd.h"

#include "platform/win/Geometry.h"

class CRegion;
class LockedBitmap;

// The shared part of the six amount commands: one integer, stored as a DWORD after schema 10
// and the CCmd part.
class CSelectionAmountCmd : public CCmd {
    DECLARE_DYNAMIC(CSelectionAmountCmd)
public:
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    // The amount dialog at the kind's initial value; false when cancelled or not installed.
    bool EditParams() override;
    // NothingDone without a document or with nothing selected, Cancelled when the dialog is.
    int Do() override;

    int GetAmount() const { return m_amount; }

protected:
    struct Kind {
        UINT description;
        UINT title;
        int initial;
        int maximum;
        int previewKind;
        UINT valueLabel; // 0 for the dialog's own
    };
    explicit CSelectionAmountCmd(int amount) : m_amount(amount) {}
    virtual const Kind& GetKind() const = 0;
    virtual void Apply(CRegion& selection) const = 0;

    int m_amount;
};

#define ONDIX_SELECTION_AMOUNT_CMD(cls, defaultAmount)                                                                 \
    class cls : public CSelectionAmountCmd {                                                                           \
        DECLARE_SERIAL(cls)                                                                                            \
    public:                                                                                                            \
        explicit cls(int amount = defaultAmount) : CSelectionAmountCmd(amount) {}                                     \
                                                                                                                       \
    protected:                                                                                                         \
        const Kind& GetKind() const override;                                                                          \
        void Apply(CRegion& selection) const override;                                                                 \
    };

ONDIX_SELECTION_AMOUNT_CMD(CBorderSelectionCmd, 1)
ONDIX_SELECTION_AMOUNT_CMD(CContractSelectionCmd, 1)
ONDIX_SELECTION_AMOUNT_CMD(CExpandSelectionCmd, 1)
ONDIX_SELECTION_AMOUNT_CMD(CFeatherSelectionCmd, 1)
ONDIX_SELECTION_AMOUNT_CMD(CSmoothSelectionCmd, 1)
ONDIX_SELECTION_AMOUNT_CMD(CThresholdSelectionCmd, 127)
#undef ONDIX_SELECTION_AMOUNT_CMD

// Expand (negative contracts), smooth and feather in one step; a zero amount is left out.
class ModifySelectionCmd : public CCmd {
    DECLARE_SERIAL(ModifySelectionCmd)
public:
    ModifySelectionCmd() = default;
    ModifySelectionCmd(int feather, int smooth, int expand) : m_feather(feather), m_smooth(smooth), m_expand(expand) {}

    // Schema 10, the CCmd part, feather, expand, smooth (each a DWORD).
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    bool EditParams() override;
    int Do() override;

private:
    int m_feather = 0;
    int m_smooth = 0;
    int m_expand = 0;
};

class CInvertSelectionCmd : public CCmd {
    DECLARE_SERIAL(CInvertSelectionCmd)
public:
    std::string GetDescription(int) const override;
    // NothingDone with nothing selected: inverting nothing does not select everything.
    int Do() override;
};

// The shared part of Grow and Select Similar: the magic wand's tolerance and sample-merged
// setting, stored after schema 10 and the CCmd part.
class CSelectionColourCmd : public CCmd {
    DECLARE_DYNAMIC(CSelectionColourCmd)
public:
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // NothingDone with nothing selected; Done also when there is no bitmap to sample (the
    // selection then stays as it was).
    int Do() override;

protected:
    CSelectionColourCmd(int tolerance, bool sampleMerged) : m_tolerance(tolerance), m_sampleMerged(sampleMerged) {}
    virtual void Apply(CRegion& selection, const LockedBitmap& source, const CRect& canvas) const = 0;

    int m_tolerance;
    bool m_sampleMerged;
};

// Adds the neighbouring pixels close in colour to the selected ones.
class CGrowSelectionCmd : public CSelectionColourCmd {
    DECLARE_SERIAL(CGrowSelectionCmd)
public:
    explicit CGrowSelectionCmd(int tolerance = 0, bool sampleMerged = false)
        : CSelectionColourCmd(tolerance, sampleMerged)
    {
    }
    std::string GetDescription(int) const override;

protected:
    void Apply(CRegion& selection, const LockedBitmap& source, const CRect& canvas) const override;
};

// Selects every pixel of the canvas close in colour to the selected ones.
class CSelectSimilarCmd : public CSelectionColourCmd {
    DECLARE_SERIAL(CSelectSimilarCmd)
public:
    explicit CSelectSimilarCmd(int tolerance = 0, bool sampleMerged = false)
        : CSelectionColourCmd(tolerance, sampleMerged)
    {
    }
    std::string GetDescription(int) const override;

protected:
    void Apply(CRegion& selection, const LockedBitmap& source, const CRect& canvas) const override;
};

#pragma once
// CSetSelectionCmd: the base of the commands that turn a shape into the pixel selection. A
// subclass stores its shape and builds a new region from it; Do combines that region into the
// selection with the combine mode as one undo step and makes the remembered Reselect region
// void. CCombineSelectionCmd combines a region its caller holds in the same way but keeps the
// remembered region; it runs only inside another command's session and is never recorded.
#include "src/undo/core/Cmd.h"

#include "platform/geom2d/O2DTypes.h"

#include <memory>

class CRegion;

// How a new selection meets the old one: 0 replaces it (emptied, then the new one added),
// 1 adds, 2 subtracts, 3 intersects (the region's own combine modes 1 to 3).
namespace CombineMode {
enum : DWORD { Replace = 0, Add = 1, Subtract = 2, Intersect = 3 };
} // namespace CombineMode

// Empties the selection for Replace (which then takes the region's depth) and combines the
// region in; Replace counts as Add.
// Answers the region's combine result.
bool CombineIntoSelection(CRegion& selection, const CRegion& region, DWORD mode);

class CSetSelectionCmd : public CCmd {
    DECLARE_SERIAL(CSetSelectionCmd)
public:
    static constexpr int kSchema = 10;
    // The factor by which outlines are scaled up before they are rasterised.
    static constexpr int kSubsample = 8;

    CSetSelectionCmd() = default;
    explicit CSetSelectionCmd(DWORD mode) : m_combineMode(mode) {}

    // Schema 10, the CCmd part, the combine mode.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // NothingDone without a document or a region; otherwise Done, also when the region is
    // empty (then Replace leaves nothing selected).
    int Do() override;
    // A new 8-bit region of the shape, or null; none in the base.
    virtual std::unique_ptr<CRegion> CreateRegion() { return nullptr; }

    DWORD GetCombineMode() const { return m_combineMode; }

protected:
    // Writes or reads the subclass's schema word, then this part; answers the stored schema.
    int SerializeHead(CArchive& ar, int schema);
    // The unit that recorded geometry is kept in: the preferences' "PrintLayoutPageUnits".
    static DWORD RecordingUnit();
    // Blurs a region that is not empty with the radius over the whole canvas (nothing for 0).
    void Feather(CRegion& region, int radius) const;

    DWORD m_combineMode = CombineMode::Add;
};

class CCombineSelectionCmd : public CCmd {
public:
    // The region stays the caller's and must outlive the command's run.
    CCombineSelectionCmd(const CRegion& region, DWORD mode) : m_region(region), m_combineMode(mode) {}

    // "New Selection" for Replace, else "Modify Selection".
    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    // NothingDone without a document or a selection region.
    int Do() override;

private:
    const CRegion& m_region;
    DWORD m_combineMode;
};

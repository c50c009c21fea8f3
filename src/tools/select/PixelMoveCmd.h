#pragma once
// CPixelMoveCmd: the undo step of a move tool drag of selected pixels, made of the records
// the tool took before it changed the pixels and the selection ("Move", or "Duplicate" for an
// Alt drag). A later plain drag of the same series folds into it, so that one undo takes the
// whole series back.
#include "src/undo/core/Cmd.h"

#include <string>

class CPixelMoveCmd : public CCmd {
    DECLARE_DYNCREATE(CPixelMoveCmd)
public:
    CPixelMoveCmd() = default;
    // merge: fold into the previous step when that is a pixel move too.
    CPixelMoveCmd(bool duplicate, bool merge) : m_duplicate(duplicate), m_merge(merge) {}

    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    int Do() override { return CmdResult::Done; }
    void CopyFrom(const CCmd& other) override;
    bool CanMerge(const OCCmd& later) const override;
    // Takes over the later step's records after its own, so undo runs them first.
    void Merge(OCCmd& later) override;

private:
    bool m_duplicate = false;
    bool m_merge = false;
};

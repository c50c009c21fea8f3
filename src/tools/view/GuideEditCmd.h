#pragma once
// CGuideEditCmd: adds, moves or deletes one of the document's guides as one undo step (the
// guides' record keeps both sets as they were). The ruler tool runs it at the end of a drag.
#include "src/undo/core/Cmd.h"

class CGuideEditCmd : public CCmd {
public:
    enum class Kind { Add, Move, Delete };

    // The index is unused when adding; the position when deleting.
    CGuideEditCmd(Kind kind, bool vertical, int index, double position)
        : m_kind(kind), m_vertical(vertical), m_index(index), m_position(position)
    {
    }

    bool IsRecordable() const override { return false; }
    // Nothing done without a document or with an index outside the set.
    int Do() override;

private:
    Kind m_kind;
    bool m_vertical;
    int m_index;
    double m_position;
};

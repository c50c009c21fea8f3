#pragma once
// The functions a tablet control can be given. Express keys send one command (-1 leaves the
// key to the driver); touch rings and strips send one command for each direction. A row's
// index is its place in the drop-down lists of the functions page.
#include "platform/win/WinTypes.h"

#include <vector>

struct ExpressKeyFunction {
    int command;
    UINT nameId;
    int iconId; // -1: none
};

struct TouchFunction {
    int increaseCommand;
    int decreaseCommand;
    UINT nameId;
    int iconId;
};

class TabletControlExpressKeyMap {
public:
    TabletControlExpressKeyMap();
    size_t size() const { return m_rows.size(); }
    const ExpressKeyFunction& operator[](size_t row) const { return m_rows[row]; }
    // The first row sending the command, or -1.
    int Find(int command) const;

private:
    std::vector<ExpressKeyFunction> m_rows;
};

class TabletControlTouchMap {
public:
    static constexpr int kBrushFlowUp = 2547;
    static constexpr int kBrushFlowDown = 2548;
    static constexpr int kBrushSizeUp = 2549;
    static constexpr int kBrushSizeDown = 2550;

    TabletControlTouchMap();
    size_t size() const { return m_rows.size(); }
    const TouchFunction& operator[](size_t row) const { return m_rows[row]; }
    // The first row with either command equal to the command, or -1.
    int Find(int command) const;

private:
    std::vector<TouchFunction> m_rows;
};

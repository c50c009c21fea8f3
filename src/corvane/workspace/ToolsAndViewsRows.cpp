/*
 * Lays out the command bar as one ordered table and picks from it the buttons a session's settings
 * allow. Command 0 marks a group break rather than a button, so the lookup refuses it and the
 * filter turns it into a flag on the next button shown. The filter walks the table in order and
 * keeps no state between calls; the table is built once, at first use.
 */
#include "src/corvane/workspace/ToolsAndViewsRows.h"

#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/UISettings.h"

namespace OndixCorvane {

const std::vector<BarRow>& BarRows()
{
    static const std::vector<BarRow> rows{
        {ID_CRVN_PAN, 2049, "Pan"},
        {ID_CRVN_REDEYE, 2022, "RedEye"},
        {ID_CRVN_SPOT, 2019, "Spot"},
        {ID_CRVN_CROP, 2013, "Crop"},
        {0, 0, nullptr},
        {ID_CRVN_UNDO, 2030, "Undo"},
        {ID_CRVN_REDO, 2031, "Redo"},
        {0, 0, nullptr},
        {ID_CRVN_LOUPE, 2007, "Loupe"},
        {ID_CRVN_SPLITH, 2008, "SplitH"},
        {ID_CRVN_SPLITV, 2009, "SplitV"},
        {ID_CRVN_TILEH, 2010, "TileH"},
        {ID_CRVN_TILEV, 2011, "TileV"},
        {0, 0, nullptr},
        {ID_CRVN_ZOOMOUT, 2041, "ZoomOut"},
        {ID_CRVN_ZOOMCOMBO, 0, nullptr},
        {ID_CRVN_ZOOMIN, 2040, "ZoomIn"},
        {ID_CRVN_ZOOMRECT, 2071, "ZoomRect"},
        {0, 0, nullptr},
        {ID_CRVN_MASK, 1145, "Mask"},
        {ID_CRVN_HISTOGRAM, 2037, "Histogram"},
        {0, 0, nullptr},
    };
    return rows;
}

const BarRow* FindBarRow(int command)
{
    // Group breaks carry command 0, so asking for 0 gives null, not the first break. The pointer
    // stays good because the table lives until the program ends.
    for (const BarRow& row : BarRows())
        if (row.command == command && command != 0) return &row;
    return nullptr;
}

bool IsViewsCommand(int command)
{
    return command == ID_CRVN_SPLITH || command == ID_CRVN_SPLITV || command == ID_CRVN_TILEH || command == ID_CRVN_TILEV;
}

namespace {

// Whether the settings show a row. The pan button leaves a tool, so it comes with any tool
// (not only with crop).
bool Shown(const UISettings& s, int command)
{
    switch (command) {
    case ID_CRVN_PAN: return s.m_bPan && s.AnyTools();
    case ID_CRVN_CROP: return s.m_bCrop;
    case ID_CRVN_SPOT: return s.m_bSpot;
    case ID_CRVN_REDEYE: return s.m_bRedEye;
    case ID_CRVN_LOUPE: return s.m_bCompare;
    case ID_CRVN_ZOOMOUT:
    case ID_CRVN_ZOOMCOMBO:
    case ID_CRVN_ZOOMIN:
    case ID_CRVN_ZOOMRECT: return s.m_bZoom;
    case ID_CRVN_MASK: return s.m_bMaskButton || s.m_bMaskGroups;
    case ID_CRVN_HISTOGRAM: return s.m_bHistogramButton && !s.m_bHistogramPanel;
    default: return IsViewsCommand(command) ? s.m_bCompare : true; // undo and redo
    }
}

} // namespace

std::vector<BarItem> BarItemsFor(const UISettings* settings, int viewsCommand)
{
    const bool viewsPopup = !settings || settings->m_bSplitMenu;
    std::vector<BarItem> items;
    bool group = false;
    for (const BarRow& row : BarRows()) {
        if (row.command == 0) {
            // A break before the first shown button is dropped, and breaks with nothing shown
            // between them count once: with the loupe and views hidden, the two breaks around them
            // make zoom out begin a single group.
            group = !items.empty();
            continue;
        }
        if (settings && !Shown(*settings, row.command)) continue;
        // Under the split button one view stands for the four; a viewsCommand that is none of them
        // leaves no view in the bar.
        if (IsViewsCommand(row.command) && viewsPopup && row.command != viewsCommand) continue;
        items.push_back({row, group, IsViewsCommand(row.command) && viewsPopup});
        group = false;
    }
    return items;
}

} // namespace OndixCorvane

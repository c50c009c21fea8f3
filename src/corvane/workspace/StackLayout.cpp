/*
 * Computes rectangles and scroll values from sizes alone. LayoutStack works in a fixed order: it
 * sums the heights of the permanent and the temporary column, derives the scroll range from the
 * sums, and then places columns, bars and hosts at the scrolled position. Its tool rectangles come
 * from CalculateToolRect, which can also be called alone. DropOrder is independent of both and
 * turns a drop position into a new order of the panels.
 */
#include "src/corvane/workspace/StackLayout.h"

#include <algorithm>

namespace OndixCorvane {

namespace {

// Room under the stack below which the last host drops its bottom border.
constexpr int kBorderRoom = 20;
// Padding of a column around its header and hosts.
constexpr int kColumnPadding = 4;

CRect Inset(const CRect& client, int m) { return CRect(client.left + m, client.top, client.right - m, client.bottom); }

} // namespace

ToolRects CalculateToolRect(const CRect& client, bool palette, int toolHeader, int toolWrapper, bool modeActive)
{
    const CRect r = Inset(client, StackInset(palette));
    ToolRects rects;
    // The wrapper's height enlarges only the header rectangle, and the tool still starts right
    // under the header proper. A client of 200 by 500 with a header of 20, an active wrapper of 30
    // and side insets of 2 gives the header (2, 0, 198, 50) and the tool (3, 21, 197, 496).
    rects.header = CRect(r.left, r.top, r.right, r.top + toolHeader + (modeActive ? toolWrapper : 0));
    rects.tool = CRect(rects.header.left + 1, rects.header.top + toolHeader + 1, rects.header.right - 1, r.bottom - 4);
    return rects;
}

StackLayout LayoutStack(const StackLayoutInput& in)
{
    StackLayout out;
    const int m = StackInset(in.palette);
    CRect r = Inset(in.client, m);
    const ToolRects tool = CalculateToolRect(in.client, in.palette, in.toolHeader, in.toolWrapper, in.modeActive);
    out.toolHeaderRect = tool.header;
    out.toolRect = tool.tool;
    if (in.toolShown) r.top += in.toolHeader + (in.modeActive ? in.toolWrapper : 0) + 1;

    // Heights of the two columns.
    const bool hasPlugin = in.pluginHeader >= 0;
    bool hasTemporary = in.temporaryHeader >= 0;
    int permanent = 0, temporary = 0;
    out.borders.assign(in.hosts.size(), true);
    // Each host takes one extra pixel as the gap to the next. A temporary host counts as permanent
    // when there is no trial zone header, matching where the placing loop puts it.
    for (const StackHostSize& host : in.hosts) {
        if (host.temporary && hasTemporary)
            temporary += host.height + 1;
        else if (hasPlugin)
            permanent += host.height + 1;
    }
    // Must run before the header bar's height is added, as it compares the room with the hosts
    // alone: 285 of hosts in 300 leaves 15, under the limit of 20, so the last border goes.
    if (!in.hosts.empty() && (in.hosts.back().temporary || r.Height() - permanent < kBorderRoom)) out.borders.back() = false;
    if (hasPlugin) permanent += in.pluginHeader + 1;
    if (hasTemporary) {
        // A trial zone without hosts takes no space. The caller learns through the flag that the
        // bar is to go.
        if (temporary == 0) {
            out.dropTemporaryHeader = true;
            hasTemporary = false;
        } else {
            temporary += in.temporaryHeader + 1;
        }
    }

    // Scrolling.
    if (in.keepScroll) {
        // Recovers the overflow from the earlier range, which was the client height plus the
        // excess, and so rebuilds the same scrolled area without measuring the content.
        r.bottom += in.scrollMax - in.client.Height();
        r.OffsetRect(0, -in.scrollPos);
        out.scrollShown = true;
        out.scrollMax = in.scrollMax;
        out.scrollPage = in.client.Height();
        out.scrollPos = in.scrollPos;
    } else {
        const int needed = permanent + kColumnPadding + (temporary > 0 ? temporary + kColumnPadding : 0);
        if (needed <= r.Height() || in.toolShown) {
            out.scrollShown = false;
            out.scrollPos = 0;
        } else {
            const int excess = needed - r.Height();
            int p = in.scrollPos;
            // With 700 needed and 500 available the excess is 200. An old position of 250 then
            // becomes 199 if it is to be preserved, otherwise 0.
            if (p >= excess) p = in.preserveScrollPos && excess > 0 ? excess - 1 : 0;
            if (in.scrollToEnd) {
                // Reversed hosts start with the last one, so the end of the list is at the top.
                if (in.toolShown || in.reverse)
                    p = 0;
                else if (!in.preserveScrollPos)
                    p = excess;
                else if (p >= excess)
                    p = std::max(excess - 1, 0);
            }
            out.scrollShown = true;
            out.scrollMax = in.client.Height() + excess;
            out.scrollPage = in.client.Height();
            out.scrollPos = p;
            // The area grows to the full content and moves up by the position, so its bottom is
            // where the content ends.
            r.bottom += excess;
            r.OffsetRect(0, -p);
        }
    }

    // Columns.
    const int w = in.hostAreaWidth;
    CRect permanentColumn(m, r.top, w - m, r.top + permanent + kColumnPadding);
    CRect temporaryColumn(m, 0, w - m, temporary + kColumnPadding);
    // Anchored to the bottom of the area: at the foot of the window when everything fits,
    // otherwise at the end of the scrolled content.
    temporaryColumn.OffsetRect(0, r.bottom - temporaryColumn.bottom);
    if (!out.scrollShown) {
        const int widen = std::max(in.windowWidth - w, 0);
        permanentColumn.right += widen;
        temporaryColumn.right += widen;
    }
    out.permanentColumn = permanentColumn;
    out.temporaryColumn = temporaryColumn;
    // Adding the position back undoes the scrolling for the reported columns; the local copies
    // stay scrolled for placing bars and hosts.
    out.permanentColumn.OffsetRect(0, out.scrollPos);
    out.temporaryColumn.OffsetRect(0, out.scrollPos);

    // Headers and hosts, in client coordinates.
    CPoint permanentCursor, temporaryCursor;
    if (hasPlugin) {
        out.pluginHeader = CRect(permanentColumn.left, permanentColumn.top, permanentColumn.right, permanentColumn.top + in.pluginHeader);
        out.permanentBand = out.pluginHeader;
        permanentCursor = CPoint(permanentColumn.left + 1, permanentColumn.top + 2 + in.pluginHeader + 1);
    } else {
        out.permanentColumn.SetRectEmpty();
    }
    if (hasTemporary) {
        const int top = temporaryColumn.top + 2;
        out.temporaryHeader = CRect(temporaryColumn.left, top, temporaryColumn.right, top + in.temporaryHeader);
        out.temporaryBand = out.temporaryHeader;
        temporaryCursor = CPoint(temporaryColumn.left + 1, top + in.temporaryHeader + 1);
    } else {
        out.temporaryColumn.SetRectEmpty();
    }
    out.hosts.assign(in.hosts.size(), CRect());
    // Without the header bar no host is placed and their rectangles stay empty.
    if (!hasPlugin) return out;
    const int width = permanentColumn.Width() - 2;
    for (size_t k = 0; k < in.hosts.size(); ++k) {
        // Reversal changes only the order of placing; results are stored under the input's index.
        // With the column at 0 and a bar of 20, a first host of 40 goes to y 23 and the next to
        // 64.
        const size_t i = in.reverse ? in.hosts.size() - 1 - k : k;
        const bool toTemporary = in.hosts[i].temporary && hasTemporary;
        CPoint& cursor = toTemporary ? temporaryCursor : permanentCursor;
        const CRect place(cursor.x, cursor.y, cursor.x + width, cursor.y + in.hosts[i].height);
        cursor.y += in.hosts[i].height + 1;
        out.hosts[i] = place;
        CRect& band = toTemporary ? out.temporaryBand : out.permanentBand;
        band.UnionRect(band, place);
    }
    return out;
}

std::vector<int> DropOrder(const std::vector<int>& tops, const std::vector<bool>& temporary, int dragged, int y)
{
    std::vector<int> order;
    bool inserted = false;
    for (int i = 0; i < int(tops.size()); ++i) {
        // Tops must be in stack order. With tops 0, 50 and 100, no temporary panels, panel 0
        // dragged and y at 60, panel 2 is the first below, so the order becomes 1, 0, 2.
        if (!inserted && (tops[size_t(i)] > y || temporary[size_t(i)])) {
            order.push_back(dragged);
            inserted = true;
        }
        if (i != dragged) order.push_back(i);
    }
    if (!inserted) order.push_back(dragged);
    return order;
}

} // namespace OndixCorvane

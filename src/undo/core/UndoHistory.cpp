/*
 * Keeps one program-wide callback in a function-local static and runs it on refresh when one is
 * set.
 */
#include "src/undo/core/UndoHistory.h"

namespace {
std::function<void()>& Refresher()
{
    static std::function<void()> refresher;
    return refresher;
}
} // namespace

void SetUndoHistoryRefresher(std::function<void()> refresher)
{
    Refresher() = std::move(refresher);
}

void RefreshUndoHistoryList(OCCmdStack*)
{
    if (const std::function<void()>& refresher = Refresher()) refresher();
}

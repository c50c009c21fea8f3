/*
 * Shows progress while a group's patterns are written: the text is set before the base class
 * writes, OnItemSaved moves the count, and the end is signalled even when writing fails.
 */
#include "src/galleries/patterns/PatternGroup.h"

#include "src/galleries/patterns/PatternStrings.h"
#include "src/util/progress/ProgressSink.h"

IMPLEMENT_DYNCREATE(CPatternGroup, CGalleryGroup)

namespace {

// Null on other threads than the sink's own, so a save there runs without progress.
IProgressSink* PatternProgress() { return IsProgressSinkThread() ? GetProgressSink() : nullptr; }

} // namespace

bool CPatternGroup::GetProperties(IClassProperty& list)
{
    IProgressSink* sink = PatternProgress();
    if (sink) sink->SetProgressText(OCResString(IDS_SAVING_PATTERNS, PatternStrings::Module()));
    const bool written = CGalleryGroup::GetProperties(list);
    if (sink) sink->EndProgress();
    return written;
}

void CPatternGroup::OnItemSaved(int index)
{
    if (IProgressSink* sink = PatternProgress()) sink->SendProgress(index + 1, GetItemCount());
}

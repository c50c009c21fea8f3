#pragma once
// The path-edit commit of the path tools: the active path goes back to its state before the
// change and an EditPathCmd takes the changed copy, so that each change is one undoable path
// edit. The item at the active index stays the active item.
#include <functional>

class CPath;
class CTavrinDoc;

// The active path has been changed already; before is its state from before the change.
void CommitPathEdit(CTavrinDoc& document, const CPath& before);
// Copies the active path, runs the change on it and commits; nothing without an active path.
void CommitPathEdit(CTavrinDoc& document, const std::function<void()>& change);

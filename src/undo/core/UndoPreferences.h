#pragma once
// The two preferences of undo, read from the user's registry (their defaults without one):
// "Undo Enabled" (true) and "Undo steps" (25, the size limit of a new document's history).
bool ReadUndoEnabled();
// Never negative.
int ReadUndoSteps();

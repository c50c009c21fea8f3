#pragma once
// How a document commits its pending text: text typed in text-selection mode becomes a
// text-shaped selection that replaces the selection; other pending text becomes a new text
// layer. Either is one undo step of its own.
void InstallTextCreationCommit();

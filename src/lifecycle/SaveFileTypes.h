#pragma once
// The file types save dialogs offer: the native type and every format an export filter writes.
#include "src/lifecycle/DocumentPrompts.h"

// The native document type.
SaveFileType NativeFileType();
// One type for each format the program writes, in the export filters' order; each lists the
// extension first when it is one of its own (so "logo.jpg" keeps ".jpg").
std::vector<SaveFileType> ExportFileTypes(const std::string& extension);
// The index of the type written by the filter, or of the type sharing its description; -1
// when there is none.
int TypeOfFilter(const std::vector<SaveFileType>& types, const GUID& filter);

#pragma once
// The failure texts of the automation members. They are fixed in English: clients compare
// them, so they are not translated. Scripts report the same texts.
#include "src/lifecycle/DocumentFile.h"

namespace AutomationErrors {
inline constexpr const char* kNotFound = "Could not find named element in the collection.";
inline constexpr const char* kCreateFailed = "Failed to create empty document.";
inline constexpr const char* kOpenFailed = "Failed to open document.";
inline constexpr const char* kCloseFailed = "Failed to close document.";
inline constexpr const char* kSaveFailed = "Failed to save document.";
inline constexpr const char* kFormatCannotHold =
    "The format of that name cannot hold the document's layers, frames, mask or stored selections.";
inline constexpr const char* kGetPathName = "GetPathName failed with an invalid document pointer.";
inline constexpr const char* kGetTitle = "GetTitle failed with an invalid document pointer.";
inline constexpr const char* kPutTitle = "PutTitle failed with an invalid document pointer.";
inline constexpr const char* kGetFireSaveAsPathName = "GetFireSaveAsPathName failed with an invalid document pointer.";
inline constexpr const char* kPutFireSaveAsPathName = "PutFireSaveAsPathName failed with an invalid document pointer.";
inline constexpr const char* kGetSaveAsMsg = "GetSaveAsMsg failed with an invalid document pointer.";
inline constexpr const char* kPutSaveAsMsg = "PutSaveAsMsg failed with an invalid document pointer.";

// The failure text of a save under a name; none when it was saved.
inline const char* NamedSaveError(CDocumentFile::NamedSave result)
{
    switch (result) {
    case CDocumentFile::NamedSave::Saved: return "";
    case CDocumentFile::NamedSave::CannotHold: return kFormatCannotHold;
    case CDocumentFile::NamedSave::Failed: break;
    }
    return kSaveFailed;
}
} // namespace AutomationErrors

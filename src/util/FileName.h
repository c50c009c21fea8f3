#pragma once
// CFileName: a path held as text with helpers for its parts. Both '/' and '\' separate
// folders, so names written on either platform split the same way.
#include <string>

class CFileName : public std::string {
public:
    CFileName() = default;
    CFileName(const char* text) : std::string(text) {}
    CFileName(std::string text) : std::string(std::move(text)) {}
    // A new temporary file made with mkstemp in the temporary folder; unless keep is set the
    // file is removed again and only its name is kept.
    explicit CFileName(bool keep) { MakeTempName(keep); }

    // The text after the last ".", empty when there is none or a separator follows it.
    std::string GetExtension() const;
    // The text after the last separator (or ':'), the whole name without one.
    std::string GetFileName() const;
    // Removes an existing extension and appends the new one (with a "." unless it has one).
    void SetExtension(const char* extension);
    // The file-name part up to its last "."; empty when it has none.
    std::string GetTitle() const;
    void MakeTempName(bool keep);
    // True for an existing file that is not a folder and not empty.
    bool IsNonEmptyFile() const;
};

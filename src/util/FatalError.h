#pragma once
// The last-resort error reporter and the exception of broken invariants.
#include "platform/afx/Exceptions.h"

#include <string>

// What the user chose in the fatal-error box.
enum class FatalChoice { Abort, Retry, Ignore };

// How a fatal error is shown: the presenter shows the box and answers the choice; the capture
// releaser lets go of the mouse first. The UI installs both; without a UI the report goes to
// the diagnostic output and the choice is Abort.
struct FatalErrorUi {
    FatalChoice (*present)(const std::string& message) = nullptr;
    void (*releaseCapture)() = nullptr;
};
void SetFatalErrorUi(FatalErrorUi ui);

// Shows a formatted message (at most 127 characters plus a newline). Answers 0 when the user
// ignores it and 0xFFFFFFFF after a retry; an abort ends the process. A report raised while
// another is being shown escalates: "Fatal within Fatal\n" and the end of the process.
unsigned FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Thrown when an invariant breaks: a source module name and a line.
class CKAssertException : public CException {
public:
    CKAssertException(std::string file = {}, int line = 0) : m_file(std::move(file)), m_line(line) {}
    // "Assertion failed at %s, %d", or "Assertion failed" without a file.
    std::string GetErrorMessage() const override;

    std::string m_file;
    int m_line;
};

[[noreturn]] void CKAssert(const char* file, int line);

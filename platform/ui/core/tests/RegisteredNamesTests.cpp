/*
 * Checks that a registered name has one number regardless of case and kind, that the number leads
 * back to the name and its MIME type, and that a second process arrives at the same numbers. The
 * table is process-wide and keeps its entries between tests, so each test uses names of its own.
 */
#include "platform/ui/core/RegisteredNames.h"
#include "platform/ui/core/WinMessages.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>

TEST(RegisteredNames, OneNameOneNumberWhateverTheCaseOrKind)
{
    UINT message = RegisterWindowMessage("Test Capture Start");
    EXPECT_GE(message, WM_REGISTERED_FIRST);
    EXPECT_EQ(RegisterWindowMessage("TEST CAPTURE START"), message);
    EXPECT_EQ(RegisterClipboardFormat("test capture start"), message);
    EXPECT_NE(RegisterClipboardFormat("Test Capture Stop"), message);
    // The first spelling is answered, although two others were registered after it.
    EXPECT_EQ(GetRegisteredName(message), "Test Capture Start");
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    // 42 lies below the registered range, so no registration can ever give it a name.
    EXPECT_EQ(GetRegisteredName(42), "");
}

TEST(RegisteredNames, MimeTypeOfAFormat)
{
    EXPECT_EQ(ClipboardFormatMimeType(RegisterClipboardFormat("Test Lumivex 7.0 Selection")),
              "application/x-test-lumivex-7.0-selection");
    EXPECT_EQ(ClipboardFormatMimeType(7), "");
}

TEST(RegisteredNames, AnotherProcessGetsTheSameNumbers)
{
    const char* names[] = {"Test Shared Layers", "Test Shared Marquee", "Test Shared Macro"};
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The fork comes before the parent registers these names; otherwise the child would inherit
    // the finished entries and prove nothing.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other process registers in its own order.
        std::array<UINT, 3> ids{RegisterClipboardFormat(names[2]), RegisterClipboardFormat(names[0]),
                                RegisterClipboardFormat(names[1])};
        // _exit ends the child here, without running the exit handlers copied from the parent or
        // the rest of the tests.
        _exit(write(fds[1], ids.data(), sizeof ids) == sizeof ids ? 0 : 1);
    }
    // With the parent's write end closed, read returns at end of file if the child dies before
    // writing, instead of waiting forever.
    close(fds[1]);
    std::array<UINT, 3> theirs{};
    ASSERT_EQ(read(fds[0], theirs.data(), sizeof theirs), ssize_t(sizeof theirs));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The child's order was 2, 0, 1, so its second number belongs to names[0].
    EXPECT_EQ(theirs[1], RegisterClipboardFormat(names[0]));
    EXPECT_EQ(theirs[2], RegisterClipboardFormat(names[1]));
    EXPECT_EQ(theirs[0], RegisterClipboardFormat(names[2]));
}

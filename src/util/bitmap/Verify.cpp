/*
 * Passes a check's result on; a failed one is reported, with a debugger break on request.
 */
#include "src/util/bitmap/Verify.h"

#include "platform/common/Assert.h"
#include "platform/win/Debug.h"

bool VerifyBitmap(bool ok, std::string_view source, int line)
{
    if (!ok && OCAssertFailed("Verify failed", "VirUV", source, line)) DebugBreakIfAttached();
    return ok;
}

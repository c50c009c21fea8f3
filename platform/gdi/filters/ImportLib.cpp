/*
 * Keeps one failure reason per thread and refuses picture sizes beyond the codecs' limits, noting
 * the refusal as that reason.
 */
#include "platform/gdi/filters/ImportLib.h"

#include "platform/common/OCFormatString.h"
#include "platform/common/ResString.h"
#include "platform/gdi/filters/CodecStrings.h"

namespace OndixIMG::ImportLib {

namespace {
std::string& Failure()
{
    thread_local std::string failure;
    return failure;
}
} // namespace

void ClearFailure() { Failure().clear(); }

void NoteFailure(const std::string& reason)
{
    if (Failure().empty()) Failure() = reason;
}

const std::string& GetFailure() { return Failure(); }

bool IsAcceptableSize(std::int64_t width, std::int64_t height)
{
    // Sides are checked before the product, which therefore cannot overflow. 131072 x 2048 is
    // exactly the pixel limit and passes; one more row is refused.
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels) return true;
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    NoteFailure(OCFormatString(OCResString(IDS_FAILURE_TOO_LARGE, CodecStrings::Module()).c_str(), size.c_str()).str());
    return false;
}

} // namespace OndixIMG::ImportLib

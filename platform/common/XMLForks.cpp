/*
 * Saves a session's forks as "forks/<name>.xml" archive entries and loads them back. Each
 * direction returns the number of forks handled, or -1 at the first failure. Nothing is undone
 * here on failure, so forks handled earlier stay where they were put. Saving also writes the
 * cloakroom's references.
 */
#include "platform/common/XMLForks.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCloakroom.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/kernel/PropertyXml.h"
#include "platform/win/Debug.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view kForkPrefix = "forks/";
constexpr std::string_view kForkSuffix = ".xml";

// A child counts as use even when it is empty itself.
bool IsUsed(const IClassProperty& fork)
{
    return !fork.Values().empty() || !fork.Attributes().empty() || !fork.GetChildren().empty();
}

} // namespace

unsigned long long MaxForkBytes(unsigned long long storedBytes)
{
    // Dividing the ceiling first means the product is formed only when it cannot pass the ceiling,
    // so it does not overflow.
    const unsigned long long inflated =
        storedBytes > OCCompressionArchive::kMaxEntryBytes / kMaxForkInflation ? OCCompressionArchive::kMaxEntryBytes
                                                                              : storedBytes * kMaxForkInflation;
    // Small entries are still allowed kMaxForkBytes.
    return std::clamp(inflated, kMaxForkBytes, OCCompressionArchive::kMaxEntryBytes);
}

int XMLSaveAllUsedForksToArchive(OCClassPropertySession& session, OCCompressionArchive& archive, bool includeEmpty)
{
    int written = 0;
    for (const IClassProperty* fork : session.GetForks()) {
        if (!includeEmpty && !IsUsed(*fork)) continue;
        std::string entry = std::string(kForkPrefix) + fork->GetName() + std::string(kForkSuffix);
        if (!archive.AddFile(entry, std::string_view(PropertyTreeToXml(*fork)))) return -1;
        ++written;
    }
    // Runs even when no fork was written; a session without a cloakroom skips it.
    if (OCCloakroom* cloakroom = session.GetCloakroom(); cloakroom && !cloakroom->WriteReferences(archive)) return -1;
    return written;
}

int XMLLoadAllForksFromArchive(OCClassPropertySession& session, OCCompressionArchive& archive)
{
    int read = 0;
    for (const std::string& entry : archive.GetFileNames()) {
        if (!entry.starts_with(kForkPrefix) || !entry.ends_with(kForkSuffix)) continue;
        std::vector<BYTE> bytes;
        std::string error;
        // The limit follows the entry's stored size, which bounds the memory one entry can take.
        bool extracted = archive.Extract(entry, bytes, MaxForkBytes(archive.GetStoredSize(entry)));
        if (!extracted) error = archive.GetErrorText();
        if (!extracted ||
            !session.AddForkFromXml(std::span(reinterpret_cast<char*>(bytes.data()), bytes.size()), &error)) {
            // An error the archive already holds is kept; a fork that extracts but does not parse
            // sets one here, so the archive reports that failure too.
            if (!archive.HasError()) archive.SetError(STG_E_INVALIDHEADER, "XMLLoadAllForksFromArchive");
            OutputDebugString("Fork " + entry + " unreadable: " + error + "\n");
            return -1;
        }
        ++read;
    }
    return read;
}

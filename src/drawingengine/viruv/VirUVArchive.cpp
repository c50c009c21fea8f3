/*
 * Reads and writes element counts and word arrays, with the same layout in both directions.
 */
#include "src/drawingengine/viruv/VirUVArchive.h"

namespace VirUVArchive {

void WriteCount(CArchive& ar, size_t count)
{
    // 65535 itself takes the long form, because that word is the marker ReadCount looks for.
    if (count < 0xFFFF) {
        ar << WORD(count);
        return;
    }
    ar << WORD(0xFFFF) << DWORD(count);
}

size_t ReadCount(CArchive& ar, ULONGLONG minBytesEach)
{
    WORD shortCount = 0;
    ar >> shortCount;
    size_t count = shortCount;
    if (shortCount == 0xFFFF) {
        DWORD longCount = 0;
        ar >> longCount;
        count = longCount;
    }
    ar.EnsureAvailable(count, minBytesEach);
    return count;
}

void SerializeWords(CArchive& ar, std::vector<WORD>& words)
{
    if (ar.IsStoring()) {
        WriteCount(ar, words.size());
        for (WORD w : words) ar << w;
        return;
    }
    // ReadCount checks the count against the archive before assign allocates the words.
    words.assign(ReadCount(ar, sizeof(WORD)), 0);
    for (WORD& w : words) ar >> w;
}

} // namespace VirUVArchive

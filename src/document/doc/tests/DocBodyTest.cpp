// The older format's document body read back from damaged bytes.
#include "platform/afx/Archive.h"
#include "src/document/doc/tests/DocTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<BYTE> StoredBody(CTavrinDoc& doc)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    ar.Flush();
    return file.Data();
}

// True when the bytes read as a body; false when the read raised an error.
bool ReadsBody(std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    CTavrinDoc doc;
    try {
        doc.Serialize(ar);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TEST(DocBody, EveryCutOfAStoredBodyIsRefused)
{
    LayeredDoc d;
    d.doc.SetSize({12, 10});
    const std::vector<BYTE> bytes = StoredBody(d.doc);
    ASSERT_TRUE(ReadsBody(bytes));
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(ReadsBody(std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))))
            << "cut at " << length;
}

TEST(DocBody, StoredCountsAndValuesOutsideTheirRangeAreRefused)
{
    CTavrinDoc doc;
    doc.SetSize({12, 10});
    doc.AddLayer(NamedLayer("A"), true);
    const std::vector<BYTE> bytes = StoredBody(doc);
    // Schema, width, height, animated, loop count, resolution (8), mode, bits, two empty
    // records, then the layer count.
    constexpr size_t kWidth = 4, kBits = 32, kLayerCount = 44;
    const auto with = [&](size_t offset, DWORD value) {
        std::vector<BYTE> changed = bytes;
        std::memcpy(changed.data() + offset, &value, sizeof value);
        return changed;
    };
    const struct {
        size_t offset;
        DWORD value;
        const char* what;
    } cases[] = {
        {0, 32, "a schema above the current one"},
        {kWidth, 0, "an empty canvas"},
        {kBits, 12, "a depth that is neither 8 nor 16"},
        {kLayerCount, 0, "no layers"},
        {kLayerCount, 0x7FFFFFFF, "more layers than bytes"},
        {kLayerCount, 0xFFFFFFFF, "a negative count"},
    };
    for (const auto& c : cases) EXPECT_FALSE(ReadsBody(with(c.offset, c.value))) << c.what;
}

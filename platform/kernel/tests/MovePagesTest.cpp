/*
 * Checks that moving bytes between private mappings gives the same result for layouts whose pages
 * can be moved and for those that have to be copied. Each case fills the target with one guard
 * value and the source with a pattern that depends on position, makes the move, then counts wrong
 * bytes inside the range and changed bytes around it. A second test checks the shift that gives
 * source and target the same offset in a page.
 */
#include "platform/kernel/MovePages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

namespace {

// Private memory of some pages, as large pictures get it.
struct Pages {
    explicit Pages(std::size_t bytes)
        : size(bytes), data(static_cast<BYTE*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
    }
    ~Pages() { munmap(data, size); }
    std::size_t size;
    BYTE* data;
};

BYTE Pattern(std::size_t i)
{
    // The i / 4099 term adds one every 4099 bytes, so with 4096-byte pages a page put in another's
    // place shows: Pattern(4) is 31, Pattern(4100) is 32.
    return BYTE(i * 7 + i / 4099 + 3);
}

} // namespace

TEST(MoveBytes, TheTargetGetsTheSourcesBytesAndNothingAroundThemChanges)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const struct {
        const char* what;
        std::size_t toOffset, fromOffset, bytes;
    } cases[] = {
        {"same offset in a page: pages moved", 16, 16, 40 * page - 100},
        {"both at a page's start, whole pages", 0, 0, 40 * page},
        {"other offsets: copied", 16, 48, 40 * page - 100},
        {"too few pages to move", 16, 16, 5 * page},
        {"less than a page", 100, 100, 300},
    };
    for (const auto& c : cases) {
        // The two pages added to the range leave bytes behind it that must keep the guard value.
        const Pages target(c.toOffset + c.bytes + 2 * page), source(c.fromOffset + c.bytes + 2 * page);
        ASSERT_NE(target.data, MAP_FAILED);
        ASSERT_NE(source.data, MAP_FAILED);
        for (std::size_t i = 0; i < target.size; ++i) target.data[i] = 0xA5;
        for (std::size_t i = 0; i < c.bytes; ++i) source.data[c.fromOffset + i] = Pattern(i);

        Kernel::MoveBytes(target.data + c.toOffset, source.data + c.fromOffset, c.bytes);

        std::size_t wrong = 0;
        for (std::size_t i = 0; i < c.bytes; ++i) wrong += target.data[c.toOffset + i] != Pattern(i);
        EXPECT_EQ(wrong, 0u) << c.what;
        std::size_t touched = 0;
        for (std::size_t i = 0; i < c.toOffset; ++i) touched += target.data[i] != 0xA5;
        for (std::size_t i = c.toOffset + c.bytes; i < target.size; ++i) touched += target.data[i] != 0xA5;
        EXPECT_EQ(touched, 0u) << c.what;
        // The source stays mapped: its owner may write and free it.
        source.data[c.fromOffset + c.bytes / 2] = 1;
    }
}

TEST(SharedPageOffsetShift, BytesThatFarPastTheSourceShareTheTargetsOffsetInAPage)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const Pages memory(4 * page);
    // In the third case a shift of page - 32 carries offset 48 to page + 16, which is offset 16 in
    // its page, as in the target.
    const struct {
        std::size_t to, from, shift;
    } cases[] = {{page + 16, 16, 0}, {2 * page + 48, 16, 32}, {page + 16, 48, page - 32}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Kernel::SharedPageOffsetShift(memory.data + c.to, memory.data + c.from), c.shift) << c.to << " " << c.from;
}

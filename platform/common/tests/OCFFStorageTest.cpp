// Compound files opened for reading.
#include "platform/common/OCFFStorage.h"
#include "platform/testing/CompoundFileWriter.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(OCFFStorage, StreamsAreReadWholeWithinTheirLimit)
{
    ScratchFolder folder;
    // A compound file usually keeps streams shorter than 4096 bytes in its mini stream, so 5000
    // and 3 bytes lie on either side of that cutoff.
    const std::vector<unsigned char> contents(5000, 0x31), flat{1, 2, 3};
    ASSERT_TRUE(WriteCompoundFile(folder / "old.vxd", {{"Contents", contents}, {"Flat", flat}}));
    EXPECT_TRUE(OCFFStorage::IsCompoundFile(folder / "old.vxd"));

    OCFFStorage storage;
    ASSERT_TRUE(storage.Open(folder / "old.vxd"));
    EXPECT_TRUE(storage.HasStream("Contents"));
    EXPECT_FALSE(storage.HasStream(OCFFStorage::kSummaryInformation));
    EXPECT_EQ(storage.ReadStream("Contents", 5000), contents);
    EXPECT_EQ(storage.ReadStream("Flat", 3), flat);
    // The limit is inclusive: 5000 bytes pass at 5000 and fail at 4999, with no shortened data
    // handed back.
    EXPECT_FALSE(storage.ReadStream("Contents", 4999)) << "larger than the limit";
    EXPECT_FALSE(storage.ReadStream("Missing", 100));
    // Here the count cuts the data instead of refusing it: 4 of 5000 bytes come back, and asking
    // for 100 of 3 gives the 3.
    EXPECT_EQ(storage.ReadStreamStart("Contents", 4), std::vector<unsigned char>(4, 0x31));
    EXPECT_EQ(storage.ReadStreamStart("Flat", 100), flat);
}

TEST(OCFFStorage, OtherFilesAreNotOpened)
{
    ScratchFolder folder;
    std::ofstream(folder / "text.vxd", std::ios::binary) << "not a compound file at all";
    OCFFStorage storage;
    EXPECT_FALSE(OCFFStorage::IsCompoundFile(folder / "text.vxd"));
    EXPECT_FALSE(storage.Open(folder / "text.vxd"));
    EXPECT_FALSE(storage.Open(folder / "absent.vxd"));
    // After two failed opens the object is still closed, and asking it for a stream answers false.
    EXPECT_FALSE(storage.IsOpen());
    EXPECT_FALSE(storage.HasStream("Contents"));
}

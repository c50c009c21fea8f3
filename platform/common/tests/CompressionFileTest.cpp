// The compressed file: what is written reads back with seeks, anything not of its form or
// damaged is told apart, and a failed write keeps the old file.
#include "TempFolder.h"

#include "platform/afx/Archive.h"
#include "platform/common/OCCompressionFile.h"
#include "platform/kernel/AllocationCap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TypedFile : OCCompressionFile {
    TypedFile() : OCCompressionFile(false, 524288) {}
    using OCCompressionFile::DetermineType;
};

void WriteSample(const std::filesystem::path& path)
{
    TypedFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    ar << LONG(11) << std::string("Greens") << LONG(-5);
    file.Close();
}

} // namespace

TEST(CompressionFileTest, WrittenContentReadsBackAndSeeks)
{
    TempFolder temp;
    const auto path = temp / "group.hjz";
    WriteSample(path);
    TypedFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    EXPECT_EQ(file.DetermineType(), OCCompressionFile::kTypeCompressed);
    CArchive ar(&file, CArchive::load);
    LONG schema = 0, last = 0;
    std::string name;
    ar >> schema >> name >> last;
    EXPECT_EQ(schema, 11);
    EXPECT_EQ(name, "Greens");
    EXPECT_EQ(last, -5);
    file.Seek(0, CFile::begin);
    ar >> schema;
    EXPECT_EQ(schema, 11);
}

TEST(CompressionFileTest, ForeignOrDamagedFilesAreNotOfTheType)
{
    TempFolder temp;
    const auto good = temp / "good.hjz";
    WriteSample(good);
    const std::string bytes = TempFolder::ReadFile(good);
    std::string longer = bytes, cut = bytes;
    longer[8] = char(longer[8] + 1); // declares one byte more than the stream holds
    cut.resize(cut.size() - 3);
    std::string huge = bytes;
    huge[15] = 0x7F; // a length far beyond the limit
    for (const std::string& content : {std::string("PK\3\4 a zip file"), std::string("OCZF"), longer, cut, huge}) {
        const auto path = temp / "bad.hjz";
        TempFolder::WriteFile(path, content);
        TypedFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeRead));
        EXPECT_EQ(file.DetermineType(), OCCompressionFile::kTypeUnknown);
        EXPECT_EQ(file.GetLength(), 0u);
    }
    TypedFile missing;
    EXPECT_FALSE(missing.Open(temp / "none.hjz", CFile::modeRead));
}

TEST(CompressionFileTest, ContentOfManyPiecesReadsBackWhole)
{
    TempFolder temp;
    const auto path = temp / "big.hjz";
    std::vector<BYTE> content(700000);
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = BYTE(i * 7 + i / 1000);
    {
        TypedFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        file.Write(content.data(), UINT(content.size()));
        file.Close();
    }
    TypedFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    ASSERT_EQ(file.DetermineType(), OCCompressionFile::kTypeCompressed);
    std::vector<BYTE> back(content.size());
    ASSERT_EQ(file.Read(back.data(), UINT(back.size())), content.size());
    EXPECT_EQ(back, content);
}

// 25 bytes whose header claims a content of 1 GiB, followed by a stream of one byte.
TEST(CompressionFileTest, AShortStreamClaimingAHugeContentCostsOnlyWhatItHolds)
{
    Kernel::AllocationCap::CScope cap(std::uint64_t(2) << 30);
    TypedFile file;
    ASSERT_TRUE(file.Open(std::filesystem::path(ONDIX_COMMON_TEST_FILES) / "gallery-claims-1gib.hjz", CFile::modeRead));
    EXPECT_EQ(file.DetermineType(), OCCompressionFile::kTypeUnknown);
    EXPECT_EQ(file.GetLength(), 0u);
    // The content was asked of the cap, in a piece the data could have filled.
    EXPECT_GT(Kernel::AllocationCap::LargestRequest(), 0u);
    EXPECT_LE(Kernel::AllocationCap::LargestRequest(), std::uint64_t(1) << 20);
}

TEST(CompressionFileTest, AWriteThatStopsBeforeCloseKeepsTheOldFile)
{
    TempFolder temp;
    const auto path = temp / "group.hjz";
    TempFolder::WriteFile(path, "old bytes");
    {
        TypedFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        file.Write("new", 3); // the writer fails here and never closes
    }
    EXPECT_EQ(TempFolder::ReadFile(path), "old bytes");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

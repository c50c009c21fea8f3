/*
 * Writes files through MemMapFile, directly or under a CArchive, and compares the size on disk,
 * the position and the bytes read back with what went in. The fixture gives each test a path in a
 * scratch folder. The tests also pin down when bytes reach the disk: small writes at a flush or
 * close, writes of the buffer's size at once. Failures are expected as a false Open or a
 * CFileException.
 */
#include "src/util/memorymap/MemMapFile.h"

#include "platform/afx/Archive.h"

#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

namespace {

struct MemMapFileTest : ::testing::Test {
    ScratchFolder folder{"memmap"};
    std::filesystem::path path = folder / "page.tmp";
    std::uintmax_t SizeOnDisk() const { return std::filesystem::file_size(path); }
};

} // namespace

TEST_F(MemMapFileTest, SmallWritesWaitInTheBufferUntilFlushOrClose)
{
    MemMapFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    file.Write("abc", 3);
    EXPECT_EQ(SizeOnDisk(), 0u);
    // The length already counts the three bytes that are still only in the buffer.
    EXPECT_EQ(file.GetLength(), 3u);
    file.Flush();
    EXPECT_EQ(SizeOnDisk(), 3u);
    file.Write("de", 2);
    file.Close();
    EXPECT_EQ(SizeOnDisk(), 5u);

    ASSERT_TRUE(file.Open(path, 0));
    // The zero fill supplies the terminator that std::string(back) needs after the five bytes
    // read.
    char back[1000] = {};
    EXPECT_EQ(file.Read(back, sizeof back), 5u);
    EXPECT_EQ(std::string(back), "abcde");
    // At the end of the file a read answers 0 and does not throw; the read loop of the next test
    // ends on that.
    EXPECT_EQ(file.Read(back, sizeof back), 0u);
    EXPECT_EQ(file.Seek(5, CFile::begin), 5u); // only relative moves
    // The position is 5 after the reads, so -2 leads to 3; a further -4 would land at -1 and must
    // throw.
    EXPECT_EQ(file.Seek(-2, CFile::current), 3u);
    EXPECT_THROW(file.Seek(-4, CFile::current), CFileException);
}

TEST_F(MemMapFileTest, AWriteOfTheBufferSizeGoesStraightToTheFileAndReadsBackAcrossViews)
{
    std::vector<BYTE> data(MemMapFile::kReadAhead * 2 + 1);
    std::iota(data.begin(), data.end(), BYTE(0));
    MemMapFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    file.Write(data.data(), UINT(data.size()));
    // Checked before Close, so the bytes must have reached the file without a flush.
    EXPECT_EQ(SizeOnDisk(), data.size());
    file.Close();
    EXPECT_EQ(SizeOnDisk(), data.size());

    // Read back in archive-sized pieces across several views.
    ASSERT_TRUE(file.Open(path, 0));
    std::vector<BYTE> back(data.size());
    // Each request is capped at 1 MiB and at the room left. A read that stops early ends the loop
    // too, and the count check then fails.
    size_t done = 0;
    while (UINT got = file.Read(back.data() + done, UINT(std::min<size_t>(1 << 20, back.size() - done)))) done += got;
    EXPECT_EQ(done, data.size());
    EXPECT_EQ(back, data);
}

TEST_F(MemMapFileTest, BufferedAndDirectWritesInterleaveInOrder)
{
    // Sizes on both sides of the buffer's size, so that the buffer fills, overflows and is
    // passed by direct writes.
    const UINT sizes[] = {3, UINT(MemMapFile::kWriteBuffer) - 1, UINT(MemMapFile::kWriteBuffer), 5, 16000, 1,
                          UINT(MemMapFile::kWriteBuffer) - 2, 7};
    std::vector<BYTE> written;
    {
        // No Close is called: the inner scope ends with bytes possibly still buffered, and the
        // size check after it expects the destructor to have written them.
        MemMapFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        for (UINT size : sizes) {
            std::vector<BYTE> piece(size);
            // The first value depends on the bytes written so far, so lost or swapped pieces show
            // up: the second piece starts at 3 * 7 = 21.
            std::iota(piece.begin(), piece.end(), BYTE(written.size() * 7));
            file.Write(piece.data(), size);
            written.insert(written.end(), piece.begin(), piece.end());
            // The position must count buffered and direct bytes alike after each write.
            ASSERT_EQ(file.GetPosition(), written.size());
        }
    }
    EXPECT_EQ(SizeOnDisk(), written.size());
    MemMapFile file;
    ASSERT_TRUE(file.Open(path, 0));
    std::vector<BYTE> back(written.size());
    ASSERT_EQ(file.Read(back.data(), UINT(back.size())), back.size());
    EXPECT_EQ(back, written);
}

TEST_F(MemMapFileTest, AnArchivePagesThroughIt)
{
    {
        MemMapFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        // Declared after the file, the archive is destroyed first, while the file it points to
        // still exists.
        CArchive ar(&file, CArchive::store);
        ar << std::string("undo data") << DWORD(7);
        for (int i = 0; i < 300000; ++i) ar << DWORD(i);
    }
    MemMapFile file;
    ASSERT_TRUE(file.Open(path, 0));
    CArchive ar(&file, CArchive::load);
    std::string text;
    DWORD seven = 0;
    ar >> text >> seven; // counted reads check the bytes left, so the length must be the real one
    EXPECT_EQ(text, "undo data");
    EXPECT_EQ(seven, 7u);
    DWORD last = 0;
    for (int i = 0; i < 300000; ++i) ar >> last;
    // Only the last number is compared, but a lost or extra byte earlier in the stream would shift
    // it.
    EXPECT_EQ(last, 299999u);
    EXPECT_THROW(ar >> last, CArchiveException);
}

TEST_F(MemMapFileTest, FailuresAreReported)
{
    MemMapFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(folder / "missing.tmp", 0, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(file.Open(folder / "no/folder/page.tmp", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.IsMapped());
    EXPECT_THROW(file.Write("x", 1), CFileException);

    // The temporary stream closes at the end of this statement, so the text is in the file before
    // Open.
    std::ofstream(path) << "read only";
    ASSERT_TRUE(file.Open(path, 0));
    EXPECT_THROW(file.Write("x", 1), CFileException); // opened for reading
    EXPECT_EQ(file.GetPosition(), 0u);
}

TEST_F(MemMapFileTest, AFullDiskFailsTheFlushOfBufferedBytesAndADirectWrite)
{
    // On Linux /dev/full opens normally but fails every write for lack of space.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    MemMapFile file;
    ASSERT_TRUE(file.Open("/dev/full", CFile::modeCreate | CFile::modeWrite));
    // This only fills the buffer, so the error has to surface in the flush.
    file.Write("abc", 3);
    try {
        file.Flush();
        ADD_FAILURE() << "the flush reported success";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.m_cause, CFileException::diskFull);
    }
    std::vector<BYTE> large(MemMapFile::kWriteBuffer);
    // Taken after the failed flush, so the check covers the direct write alone.
    const ULONGLONG before = file.GetPosition();
    EXPECT_THROW(file.Write(large.data(), UINT(large.size())), CFileException);
    EXPECT_EQ(file.GetPosition(), before);
}

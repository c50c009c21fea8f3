/*
 * Builds damaged copies of a valid file and checks how a codec copes with them. SetFields and
 * SetFieldsBE wrap a list of overwrites and a cut into a Damage that runs later on a copy.
 * ReadAllDamaged first proves the file valid, then sends each cut and each damage through
 * ReadDamaged, which holds the actual checks.
 */
#include "DamagedInput.h"

#include "platform/gdi/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace CodecTests {

DWORD Crc32(const BYTE* data, std::size_t size)
{
    DWORD crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void PutLE(std::vector<BYTE>& file, std::size_t offset, std::uint64_t value, int count)
{
    // at() throws when the field runs past the end. Writing 0x1234 in two bytes gives 34 12 here
    // and 12 34 in PutBE.
    for (int i = 0; i < count; ++i) file.at(offset + std::size_t(i)) = BYTE(value >> (8 * i));
}

void PutBE(std::vector<BYTE>& file, std::size_t offset, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i) file.at(offset + std::size_t(i)) = BYTE(value >> (8 * (count - 1 - i)));
}

namespace {

Damage Overwrite(std::string name, std::vector<Field> fields, std::size_t keep, bool bigEndian)
{
    // The closure owns its fields, so a Damage can outlive the caller's list and be applied
    // repeatedly.
    return {std::move(name), [fields = std::move(fields), keep, bigEndian](std::vector<BYTE>& file) {
                // Fields go in before the cut, so their offsets refer to the whole file.
                for (const Field& f : fields) (bigEndian ? PutBE : PutLE)(file, f.offset, f.value, f.bytes);
                if (file.size() > keep) file.resize(keep);
            }};
}

} // namespace

Damage SetFields(std::string name, std::vector<Field> fields, std::size_t keep)
{
    return Overwrite(std::move(name), std::move(fields), keep, false);
}

Damage SetFieldsBE(std::string name, std::vector<Field> fields, std::size_t keep)
{
    return Overwrite(std::move(name), std::move(fields), keep, true);
}

std::vector<std::size_t> CutLengths(std::size_t size, std::size_t headerBytes)
{
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n < std::min(size, headerBytes); ++n) lengths.push_back(n);
    // For 100 bytes with a 10-byte header this adds 12, 25, 37, 50, 62, 75 and 87 to the lengths 0
    // to 9; 99 follows. Short files may get the same length twice.
    for (std::size_t part = 1; part < 8; ++part)
        if (size * part / 8 >= headerBytes) lengths.push_back(size * part / 8);
    if (size > 0) lengths.push_back(size - 1);
    return lengths;
}

bool ReadDamaged(const OndixGDI::Codec& codec, const std::vector<BYTE>& bytes, const std::string& what)
{
    SCOPED_TRACE(what);
    const auto data = std::make_unique_for_overwrite<BYTE[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    const auto acceptable = [](int width, int height) { return OndixIMG::ImportLib::IsAcceptableSize(width, height); };

    OndixIMG::ImportLib::ImageHeader header;
    const bool described = codec.getInfo(data.get(), bytes.size(), header);
    // Failing is allowed; only a success with an unacceptable size is an error.
    EXPECT_TRUE(!described || acceptable(header.canvasWidth, header.canvasHeight));
    OndixGDI::CLtBitmap picture;
    const bool loaded = codec.load(data.get(), bytes.size(), picture, {});
    EXPECT_TRUE(!loaded || acceptable(picture.Width(), picture.Height()));
    // Stays true for a codec without loadFrames, so the result then rests on the other two reads.
    bool allFrames = true;
    if (codec.loadFrames) {
        std::vector<Kernel::CPtr<OndixGDI::CLtBitmap>> frames;
        allFrames = codec.loadFrames(data.get(), bytes.size(), [&](int) {
            frames.emplace_back(new OndixGDI::CLtBitmap);
            // The list holds a reference to the bitmap, so this pointer stays good when the list
            // grows.
            return frames.back().get();
        }, {});
        for (const auto& frame : frames) EXPECT_TRUE(!allFrames || acceptable(frame->Width(), frame->Height()));
    }
    return described && loaded && allFrames;
}

void ReadAllDamaged(const OndixGDI::Codec& codec, const std::vector<BYTE>& file, std::size_t headerBytes,
                    const std::vector<Damage>& damages)
{
    // Without this check a codec that refuses everything would pass all the cuts.
    ASSERT_TRUE(ReadDamaged(codec, file, "the valid file"));
    for (std::size_t length : CutLengths(file.size(), headerBytes))
        EXPECT_FALSE(ReadDamaged(codec, std::vector<BYTE>(file.begin(), file.begin() + std::ptrdiff_t(length)),
                                 "cut to " + std::to_string(length) + " bytes"));
    for (const Damage& damage : damages) {
        // A fresh copy each time, so damages don't add up.
        std::vector<BYTE> damaged = file;
        damage.apply(damaged);
        // The result is dropped because a codec may still accept an altered field; the size checks
        // inside still apply.
        ReadDamaged(codec, damaged, damage.name);
    }
}

} // namespace CodecTests

#pragma once
// OCBinaryMarshall: keeps byte blocks (pictures, brush tips) that objects store as streams of
// their own in the compression archive beside the property forks, named "streams/<n>.<ext>".
// A property names the stream; the block is read back by that name.
#include "platform/win/WinTypes.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class OCCompressionArchive;

class OCBinaryMarshall {
public:
    explicit OCBinaryMarshall(OCCompressionArchive* archive = nullptr) : m_archive(archive) {}

    void SetArchive(OCCompressionArchive* archive) { m_archive = archive; }
    OCCompressionArchive* GetArchive() const { return m_archive; }

    // Adds the block as a new stream; its name, or empty when it could not be added. A packed
    // block (a PNG, JPEG or GIF picture) is stored as it is, without a second deflate.
    std::string SaveStream(std::span<const BYTE> bytes, std::string_view extension, bool packed = false);
    // False when the archive has no such stream or it cannot be read.
    bool LoadStream(std::string_view name, std::vector<BYTE>& bytes) const;

private:
    OCCompressionArchive* m_archive;
    unsigned m_next = 0;
};

#pragma once
// OCFFStorage: a compound file (the storage of the older native document format) opened for
// reading. Streams of the root storage are read whole by name, each no larger than a limit the
// caller gives, so a damaged directory cannot make the program allocate what the file lacks.
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OCFFStorage {
public:
    // Stream names of the storage.
    static constexpr const char* kSummaryInformation = "\005SummaryInformation";

    OCFFStorage();
    ~OCFFStorage();
    OCFFStorage(const OCFFStorage&) = delete;
    OCFFStorage& operator=(const OCFFStorage&) = delete;

    // False when the file is missing or not a compound file.
    bool Open(const std::filesystem::path& path);
    bool IsOpen() const;
    // True when the file begins with the compound-file signature.
    static bool IsCompoundFile(const std::filesystem::path& path);

    bool HasStream(const std::string& name) const;
    // The whole stream, or none when it is absent, larger than maxSize or cannot be read.
    std::optional<std::vector<BYTE>> ReadStream(const std::string& name, std::uint64_t maxSize) const;
    // The first count bytes of the stream (all of a shorter one), or none when it is absent.
    std::optional<std::vector<BYTE>> ReadStreamStart(const std::string& name, std::uint64_t count) const;

private:
    // Up to limit bytes of the stream; a longer stream is cut when asked, else refused.
    std::optional<std::vector<BYTE>> Read(const std::string& name, std::uint64_t limit, bool cut) const;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

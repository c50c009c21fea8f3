/*
 * Reads streams of a compound file through libgsf, whose types stay behind Impl and out of the
 * header. Open builds the chain from file input to storage root, and m_impl->root being set is
 * what makes the object open. Each query looks the stream up by name under that root and releases
 * it again on return. ReadStream and ReadStreamStart share Read and differ only in what happens to
 * a stream above the limit.
 */
#include "platform/common/OCFFStorage.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <mutex>

namespace {

void StorageInitGsf()
{
    // libgsf must be initialised before its first use, and call_once keeps that to a single time
    // even when several threads open storages.
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

constexpr std::array<unsigned char, 8> kCompoundSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

} // namespace

struct OCFFStorage::Impl {
    // A GObject reference released when it goes.
    template <class T>
    struct GsfRef {
        T* object = nullptr;
        GsfRef() = default;
        explicit GsfRef(T* o) : object(o) {}
        ~GsfRef()
        {
            if (object) g_object_unref(object);
        }
        GsfRef(const GsfRef&) = delete;
        GsfRef& operator=(const GsfRef&) = delete;
        // The source is left null, so the reference is released once only.
        GsfRef(GsfRef&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
        GsfRef& operator=(GsfRef&& other) noexcept
        {
            // The old reference moves into the other object, whose destructor releases it.
            std::swap(object, other.object);
            return *this;
        }
    };

    GsfRef<GsfInfile> root;
};

OCFFStorage::OCFFStorage() : m_impl(std::make_unique<Impl>()) {}

OCFFStorage::~OCFFStorage() = default;

bool OCFFStorage::IsCompoundFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 8> head{};
    // A file shorter than 8 bytes fails the read and so is no compound file.
    return file.read(reinterpret_cast<char*>(head.data()), head.size()) && head == kCompoundSignature;
}

bool OCFFStorage::Open(const std::filesystem::path& path)
{
    StorageInitGsf();
    // Drops the storage opened before, so a failed Open leaves the object closed rather than on
    // the old file.
    m_impl->root = {};
    GError* error = nullptr;
    Impl::GsfRef<GsfInput> input(gsf_input_stdio_new(path.c_str(), &error));
    // The pointer must be null again before it is passed to the next call, as GError requires.
    if (error) g_error_free(std::exchange(error, nullptr));
    if (!input.object) return false;
    m_impl->root = Impl::GsfRef<GsfInfile>(gsf_infile_msole_new(input.object, &error));
    if (error) g_error_free(error);
    return m_impl->root.object != nullptr;
}

bool OCFFStorage::IsOpen() const
{
    return m_impl->root.object != nullptr;
}

bool OCFFStorage::HasStream(const std::string& name) const
{
    if (!IsOpen()) return false;
    Impl::GsfRef<GsfInput> child(gsf_infile_child_by_name(m_impl->root.object, name.c_str()));
    return child.object != nullptr;
}

std::optional<std::vector<BYTE>> OCFFStorage::ReadStream(const std::string& name, std::uint64_t maxSize) const
{
    return Read(name, maxSize, false);
}

std::optional<std::vector<BYTE>> OCFFStorage::ReadStreamStart(const std::string& name, std::uint64_t count) const
{
    return Read(name, count, true);
}

std::optional<std::vector<BYTE>> OCFFStorage::Read(const std::string& name, std::uint64_t limit, bool cut) const
{
    if (!IsOpen()) return std::nullopt;
    Impl::GsfRef<GsfInput> child(gsf_infile_child_by_name(m_impl->root.object, name.c_str()));
    if (!child.object) return std::nullopt;
    const gsf_off_t size = gsf_input_size(child.object);
    // A negative size is refused in both modes. With a limit of 100, a stream of 250 bytes gives
    // none here, or its first 100 bytes when cut is set.
    if (size < 0 || (!cut && std::uint64_t(size) > limit)) return std::nullopt;
    std::vector<BYTE> bytes(static_cast<size_t>(std::min<std::uint64_t>(std::uint64_t(size), limit)));
    // An empty stream skips the read and gives an empty vector, which callers can tell from none.
    if (!bytes.empty() && !gsf_input_read(child.object, bytes.size(), bytes.data())) return std::nullopt;
    return bytes;
}

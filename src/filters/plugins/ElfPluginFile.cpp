/*
 * Reads a shared object through libelf and collects two things in one pass over its sections:
 * exported function names from the dynamic symbol table, and the bytes of sections whose names
 * encode a resource type and id. The result owns copies, so it outlives the file handle.
 */
#include "src/filters/plugins/ElfPluginFile.h"

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <unistd.h>

#include <charconv>
#include <memory>

namespace {

constexpr std::string_view kResourcePrefix = ".rsrc.";

struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};
struct ElfCloser {
    void operator()(Elf* elf) const { elf_end(elf); }
};

// "<type>.<id>" after the prefix: the type and a non-negative decimal id.
bool SplitResourceName(std::string_view name, std::string& type, int& id)
{
    // The last dot splits the name, so a type may itself contain dots: ".rsrc.a.b.7" gives type
    // "a.b" and id 7. An empty type, missing digits, trailing characters as in "16a", overflow and
    // negative ids are refused.
    if (!name.starts_with(kResourcePrefix)) return false;
    name.remove_prefix(kResourcePrefix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view digits = name.substr(dot + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size() || id < 0) return false;
    type = std::string(name.substr(0, dot));
    return true;
}

void ReadExports(Elf* elf, Elf_Scn* section, const GElf_Shdr& header, std::set<std::string>& exports)
{
    Elf_Data* data = elf_getdata(section, nullptr);
    // The entry size is a divisor below, so zero must be ruled out.
    if (!data || header.sh_entsize == 0) return;
    const std::size_t count = header.sh_size / header.sh_entsize;
    for (std::size_t i = 0; i < count; ++i) {
        GElf_Sym symbol;
        if (!gelf_getsym(data, int(i), &symbol)) break;
        const int binding = GELF_ST_BIND(symbol.st_info);
        // Undefined symbols are imports, and local ones are not visible to a loader.
        if (symbol.st_shndx == SHN_UNDEF || GELF_ST_TYPE(symbol.st_info) != STT_FUNC ||
            (binding != STB_GLOBAL && binding != STB_WEAK))
            continue;
        // A symbol table's sh_link is the index of the string table that holds its names.
        if (const char* name = elf_strptr(elf, header.sh_link, symbol.st_name)) exports.insert(name);
    }
}

} // namespace

// The pointer refers into this object's map and must not outlive it.
const std::vector<std::uint8_t>* ElfPluginFile::Resource(const std::string& type, int id) const
{
    const auto ofType = resources.find(type);
    if (ofType == resources.end()) return nullptr;
    const auto found = ofType->second.find(id);
    return found == ofType->second.end() ? nullptr : &found->second;
}

std::optional<ElfPluginFile> ReadElfPluginFile(const std::filesystem::path& path)
{
    // libelf requires this call before its other functions.
    if (elf_version(EV_CURRENT) == EV_NONE) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Declared before the Elf handle, so that the descriptor is closed after elf_end.
    const FileCloser closer{fd};
    const std::unique_ptr<Elf, ElfCloser> elf(elf_begin(fd, ELF_C_READ, nullptr));
    GElf_Ehdr fileHeader;
    if (!elf || elf_kind(elf.get()) != ELF_K_ELF || !gelf_getehdr(elf.get(), &fileHeader) ||
        fileHeader.e_type != ET_DYN)
        return std::nullopt;
    std::size_t namesIndex = 0;
    if (elf_getshdrstrndx(elf.get(), &namesIndex) != 0) return std::nullopt;

    ElfPluginFile file;
    for (Elf_Scn* section = elf_nextscn(elf.get(), nullptr); section; section = elf_nextscn(elf.get(), section)) {
        GElf_Shdr header;
        if (!gelf_getshdr(section, &header)) return std::nullopt;
        if (header.sh_type == SHT_DYNSYM) {
            ReadExports(elf.get(), section, header, file.exports);
            continue;
        }
        const char* name = elf_strptr(elf.get(), namesIndex, header.sh_name);
        std::string type;
        int id = 0;
        // A NOBITS section occupies no bytes in the file, so it has no block to copy.
        if (!name || header.sh_type == SHT_NOBITS || !SplitResourceName(name, type, id)) continue;
        Elf_Data* data = elf_getdata(section, nullptr);
        if (!data) return std::nullopt;
        const auto* bytes = static_cast<const std::uint8_t*>(data->d_buf);
        // If two sections carry the same type and id, the later one replaces the earlier.
        file.resources[type][id].assign(bytes, bytes + data->d_size);
    }
    return file;
}

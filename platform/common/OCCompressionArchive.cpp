/*
 * Reads and writes the named entries of one zip file through a libzip handle. An archive is opened
 * either for writing or for reading only, and opening another discards the one still open. Added
 * bytes are copied and held until CloseArchive writes them, so a successful add is not yet on
 * disk. Failures that set an error pass through Fail, which records code, place and description
 * for GetErrorText and ReportError.
 */
#include "platform/common/OCCompressionArchive.h"

#include "platform/common/CommonStrings.h"
#include "platform/common/OCFormatString.h"
#include "platform/common/OCMessage.h"
#include "platform/common/ResString.h"
#include "platform/kernel/AllocationCap.h"
#include "platform/kernel/LargePages.h"
#include "platform/win/Debug.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

constexpr UINT IDS_ARCHIVE_DAMAGED = 62100;
constexpr UINT IDS_ERROR_CODE = 62101;

HRESULT HResultFromZip(int zipError, int systemError, int systemType)
{
    // A system error number says more than libzip's own code, so it goes first: a write that fails
    // with ENOSPC is translated from that number instead of becoming a plain STG_E_WRITEFAULT.
    if (systemType == ZIP_ET_SYS && systemError) return HResultFromErrno(systemError);
    switch (zipError) {
    case ZIP_ER_MEMORY: return E_OUTOFMEMORY;
    case ZIP_ER_NOENT: return STG_E_FILENOTFOUND;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL: return STG_E_READFAULT;
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_TMPOPEN: return STG_E_WRITEFAULT;
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_EOF:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_MULTIDISK: return STG_E_INVALIDHEADER;
    case ZIP_ER_INVAL: return E_INVALIDARG;
    default: return E_FAIL;
    }
}

HRESULT HResultFromZip(zip_error_t* error)
{
    return HResultFromZip(zip_error_code_zip(error), zip_error_code_system(error), zip_error_system_type(error));
}

std::string DescribeHResult(HRESULT error)
{
    switch (error) {
    case STG_E_FILENOTFOUND: return std::strerror(ENOENT);
    case STG_E_ACCESSDENIED: return std::strerror(EACCES);
    case STG_E_MEDIUMFULL: return std::strerror(ENOSPC);
    case E_OUTOFMEMORY: return std::strerror(ENOMEM);
    case STG_E_INVALIDHEADER: return OCResString(IDS_ARCHIVE_DAMAGED, CommonStrings::Module());
    default: break;
    }
    if ((DWORD(error) & 0xFFFF0000u) == 0x80070000u) return std::strerror(int(DWORD(error) & 0xFFFF));
    return OCFormatString(OCResString(IDS_ERROR_CODE, CommonStrings::Module()).c_str(), unsigned(error)).str();
}

} // namespace

OCCompressionArchive::~OCCompressionArchive()
{
    // Destruction drops changes not yet written; only CloseArchive without discard stores them.
    if (m_zip) zip_discard(m_zip);
}

bool OCCompressionArchive::Fail(HRESULT error, std::string description)
{
    // The code and description are stored before the log line is built, because GetErrorText reads
    // them. The result is false in every case, so that callers can return the call itself.
    m_error = error;
    m_description = std::move(description);
    if (m_context.empty()) m_context = "OCCompressionArchive";
    OutputDebugString("Archive " + m_path.string() + ": " + GetErrorText() + "\n");
    return false;
}

bool OCCompressionArchive::FailFromZip(std::string_view action)
{
    // The error is read from the open handle, so this has to run before the handle is discarded.
    zip_error_t* error = zip_get_error(m_zip);
    m_context = std::string(action);
    return Fail(HResultFromZip(error), zip_error_strerror(error));
}

bool OCCompressionArchive::Open(const std::filesystem::path& path, int flags, bool writing, const char* context)
{
    // Changes pending in an archive still open are thrown away here, so a writer must be closed
    // first to keep them. The error is cleared afterwards, so that it speaks of the new archive
    // only.
    CloseArchive(true);
    ClearError();
    m_path = path;
    int code = 0;
    m_zip = zip_open(path.c_str(), flags, &code);
    if (!m_zip) {
        zip_error_t error;
        // A failed zip_open leaves no handle to ask, only a code, so an error object is built from
        // that code for the translation and the text.
        zip_error_init_with_code(&error, code);
        m_context = context;
        Fail(HResultFromZip(&error), zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    m_writing = writing;
    return true;
}

bool OCCompressionArchive::CreateArchive(const std::filesystem::path& path, bool truncate, bool compress)
{
    m_compress = compress;
    // Without truncate, an existing archive is opened with its entries and new ones are added
    // beside them; ZIP_CREATE makes the file when there is none.
    return Open(path, ZIP_CREATE | (truncate ? ZIP_TRUNCATE : 0), true, "OCCompressionArchive::CreateArchive");
}

bool OCCompressionArchive::OpenArchive(const std::filesystem::path& path)
{
    // ZIP_CHECKCONS makes libzip compare the archive's headers with each other and refuse the file
    // when they disagree, so such damage shows at opening and not at the first entry read.
    return Open(path, ZIP_RDONLY | ZIP_CHECKCONS, false, "OCCompressionArchive::OpenArchive");
}

bool OCCompressionArchive::IsArchiveFile(const std::filesystem::path& path)
{
    // A zip archive with entries starts with a local file header.
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    // A file shorter than four bytes fails the read and gives false. So does a zip without
    // entries, which starts with its end record instead.
    return file.read(magic, sizeof magic) && magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3 && magic[3] == 4;
}

bool OCCompressionArchive::CloseArchive(bool discard)
{
    // With nothing open, the result reflects the recorded error, so closing after a failed opening
    // gives false as well.
    if (!m_zip) return !HasError();
    bool ok = true;
    if (discard || !m_writing) {
        zip_discard(m_zip);
    } else if (zip_close(m_zip) != 0) {
        ok = FailFromZip("OCCompressionArchive::CloseArchive");
        zip_discard(m_zip);
    }
    m_zip = nullptr;
    m_writing = false;
    return ok;
}

bool OCCompressionArchive::AddFile(std::string_view name, std::span<const BYTE> bytes, bool replace)
{
    return Add(name, bytes, replace, m_compress);
}

bool OCCompressionArchive::AddStoredFile(std::string_view name, std::span<const BYTE> bytes, bool replace)
{
    return Add(name, bytes, replace, false);
}

bool OCCompressionArchive::Add(std::string_view name, std::span<const BYTE> bytes, bool replace, bool deflate)
{
    if (!m_zip || !m_writing) return Fail(E_UNEXPECTED, {});
    // libzip keeps no buffer for an empty entry, so an empty one is given none to free.
    void* copy = bytes.empty() ? nullptr : std::malloc(bytes.size());
    if (!bytes.empty() && !copy) return Fail(E_OUTOFMEMORY, std::strerror(ENOMEM));
    // libzip does not copy the buffer and reads it only when the archive is closed, by which time
    // the caller's bytes may be gone. The last argument of zip_source_buffer hands the copy over
    // to be freed with the source.
    if (copy) std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* source = zip_source_buffer(m_zip, copy, bytes.size(), copy ? 1 : 0);
    if (!source) {
        // No source was made, so the copy still belongs to this method.
        std::free(copy);
        return FailFromZip("OCCompressionArchive::AddFile");
    }
    std::string entry(name);
    zip_int64_t index =
        zip_file_add(m_zip, entry.c_str(), source, ZIP_FL_ENC_UTF_8 | (replace ? ZIP_FL_OVERWRITE : 0));
    if (index < 0) {
        // libzip takes over the source only when the add succeeds; after a failure it is freed
        // here, together with the copy it owns. Past this point the archive owns it and it must
        // not be freed.
        zip_source_free(source);
        return FailFromZip("OCCompressionArchive::AddFile");
    }
    if (zip_set_file_compression(m_zip, zip_uint64_t(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0)
        return FailFromZip("OCCompressionArchive::AddFile");
    return true;
}

bool OCCompressionArchive::AddFile(std::string_view name, std::string_view text, bool replace)
{
    return AddFile(name, std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()), replace);
}

bool OCCompressionArchive::AddFileFromPath(std::string_view name, const std::filesystem::path& file, bool replace)
{
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Fail(HResultFromErrno(ec.value()), ec.message());
    // The whole file is held in memory, so the limit is tested before the buffer is made.
    if (size > kMaxEntryBytes) return Fail(E_OUTOFMEMORY, std::strerror(EFBIG));
    std::vector<BYTE> bytes(size);
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened, or that has become shorter since its size was taken, fails
    // this read and nothing is added.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        return Fail(STG_E_READFAULT, std::strerror(EIO));
    return AddFile(name, bytes, replace);
}

bool OCCompressionArchive::HasFile(std::string_view name) const
{
    return m_zip && zip_name_locate(m_zip, std::string(name).c_str(), 0) >= 0;
}

unsigned long long OCCompressionArchive::GetStoredSize(std::string_view name) const
{
    if (!m_zip) return 0;
    const zip_int64_t index = zip_name_locate(m_zip, std::string(name).c_str(), 0);
    zip_stat_t st;
    zip_stat_init(&st);
    if (index < 0 || zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_COMP_SIZE))
        return 0;
    return st.comp_size;
}

std::vector<std::string> OCCompressionArchive::GetFileNames() const
{
    std::vector<std::string> names;
    if (!m_zip) return names;
    zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(m_zip, zip_uint64_t(i), 0)) names.emplace_back(name);
    return names;
}

bool OCCompressionArchive::Extract(std::string_view name, std::vector<BYTE>& bytes, unsigned long long maxBytes)
{
    bytes.clear();
    if (!m_zip) return Fail(E_UNEXPECTED, {});
    zip_int64_t index = zip_name_locate(m_zip, std::string(name).c_str(), 0);
    // A missing entry returns false without recording an error, so callers can treat it as
    // optional; HasError does not tell it from success.
    if (index < 0) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return FailFromZip("OCCompressionArchive::Extract");
    // The stated size has to pass both the caller's limit and the allocation cap before any memory
    // is reserved for it.
    if (st.size > maxBytes || !Kernel::AllocationCap::Permits(st.size)) {
        OutputDebugString("Archive entry \"" + std::string(name) + "\" is larger than allowed\n");
        return Fail(STG_E_INVALIDHEADER, {});
    }
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) return FailFromZip("OCCompressionArchive::Extract");
    // Grown as data really arrives, so a size that a damaged header overstates costs nothing
    // but address space: the room reserved is no more than the entry's compressed bytes can
    // hold (deflate packs at most 1032 bytes into one), and is touched only as it fills.
    constexpr zip_uint64_t kChunk = 1u << 20;
    constexpr zip_uint64_t kMaxDeflateRatio = 1032;
    const zip_uint64_t packed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    // For an entry that states 1 GiB but has 1,000 packed bytes, 1,000 * 1032 + 1,048,576 =
    // 2,080,576 bytes are reserved. The added chunk also gives some room when the packed size is
    // unknown and counts as 0.
    bytes.reserve(size_t(std::min(st.size, packed * kMaxDeflateRatio + kChunk)));
    Kernel::AdviseLargePages(bytes.data(), bytes.capacity());
    // Read through a small buffer that stays in the cache and appended from it, so that the
    // entry's memory is written once, not zero-filled first.
    constexpr zip_uint64_t kPiece = 1u << 16;
    BYTE piece[kPiece];
    zip_uint64_t done = 0;
    bool ok = true;
    while (done < st.size) {
        // An entry of 100,000 bytes arrives in pieces of at most 65,536 and then 34,464 bytes. An
        // early end (0) and a read error (-1) both stop the loop and are sorted out by the check
        // after it.
        zip_int64_t got = zip_fread(file, piece, std::min(kPiece, st.size - done));
        if (got <= 0) break;
        bytes.insert(bytes.end(), piece, piece + got);
        done += zip_uint64_t(got);
    }
    BYTE extra = 0;
    // The entry must hold exactly its stated size and pass its checksum (checked at its end).
    if (done != st.size || zip_fread(file, &extra, 1) != 0) {
        // The error belongs to the open entry, so it is used before zip_fclose. A wrong length may
        // leave no libzip error; the description is then empty and GetErrorText derives the text
        // from the code.
        zip_error_t* error = zip_file_get_error(file);
        m_context = "OCCompressionArchive::Extract";
        bool zipError = zip_error_code_zip(error) != ZIP_ER_OK;
        ok = Fail(zipError ? HResultFromZip(error) : STG_E_INVALIDHEADER, zipError ? zip_error_strerror(error) : "");
    }
    zip_fclose(file);
    // Part of an entry is not handed out: after a failure the caller finds the vector empty.
    if (!ok) bytes.clear();
    return ok;
}

void OCCompressionArchive::SetError(HRESULT error, std::string_view context)
{
    m_error = error;
    m_context = std::string(context);
    // An old description would take precedence over the new code in GetErrorText, so it is
    // dropped.
    m_description.clear();
}

void OCCompressionArchive::ClearError()
{
    SetError(S_OK, {});
}

std::string OCCompressionArchive::GetErrorText() const
{
    return m_description.empty() ? DescribeHResult(m_error) : m_description;
}

void OCCompressionArchive::ReportError(std::string_view message) const
{
    // The code and the place of the failure go to the debug output only; the user sees the
    // message, followed after a blank line by the error's text.
    OutputDebugString("Archive error " + OCFormatString("0x%08X", unsigned(m_error)).str() + " in " + m_context +
                      "\n");
    std::string text(message);
    if (HasError()) text += (text.empty() ? "" : "\n\n") + GetErrorText();
    OCShowMessage(OCMessageKind::Error, text);
}

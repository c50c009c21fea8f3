/*
 * Compresses a byte string in one call, with a compressor that is created for the call and freed
 * on every way out.
 */
#include "platform/gdi/pdf/PDFFlate.h"

#include <libdeflate.h>

#include <memory>
#include <new>

namespace OndixGDI {

std::string PDFFlate(std::string_view bytes)
{
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(libdeflate_alloc_compressor(9),
                                                                                              &libdeflate_free_compressor);
    if (!compressor) throw std::bad_alloc();
    std::string out(libdeflate_zlib_compress_bound(compressor.get(), bytes.size()), '\0');
    // The bound is the worst case, so the result fits and out then shrinks to the real length.
    out.resize(libdeflate_zlib_compress(compressor.get(), bytes.data(), bytes.size(), out.data(), out.size()));
    return out;
}

} // namespace OndixGDI

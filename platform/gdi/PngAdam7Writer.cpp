/*
 * Writes a picture as an interlaced PNG in memory through libpng. WriteAdam7 gathers the rows and
 * palette, creates the libpng structures and lets WriteInterlaced make the calls that may jump. An
 * error there goes through FailWrite back to the setjmp in WriteInterlaced, which returns false,
 * so WriteAdam7 still frees the structures. The bytes collect in a local vector that replaces out
 * only on success.
 */
#include "platform/gdi/PngAdam7Writer.h"

#include <png.h>

#include <csetjmp>
#include <new>

namespace OndixGDI::Png {

namespace {

void IgnoreWriteWarning(png_structp, png_const_charp) {}
// libpng requires that an error handler never returns, so this jumps.
void FailWrite(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Appends to the vector that is the write's output; running out of memory fails the write.
void AppendWrittenBytes(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        out->insert(out->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    // Raised after the catch block has ended: the exception must not pass through libpng's C code,
    // and a long jump out of the handler would skip its clean-up.
    if (!stored) png_error(png, "out of memory");
}
void FlushWrittenBytes(png_structp) {}

// The libpng calls, apart from the objects with destructors so that a long jump out of
// libpng skips none.
bool WriteInterlaced(png_structp png, png_infop info, const Adam7Picture& picture, const std::vector<png_color>& entries,
           int level, std::vector<BYTE>& file, std::vector<png_bytep>& rows)
{
    // Must precede the libpng calls below, since a failure in them resumes here with a non-zero
    // value.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &file, AppendWrittenBytes, FlushWrittenBytes);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), picture.depth, picture.colourType,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!entries.empty()) png_set_PLTE(png, info, entries.data(), int(entries.size()));
    if (!picture.alpha.empty()) png_set_tRNS(png, info, picture.alpha.data(), int(picture.alpha.size()), nullptr);
    // Writes the header and palette chunks, so everything set above has to be in place by now.
    png_write_info(png, info);
    png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    return true;
}

} // namespace

bool WriteAdam7(const Adam7Picture& picture, int level, std::vector<BYTE>& out)
{
    if (picture.width < 1 || picture.height < 1 || !picture.readRow) return false;
    // libpng takes the whole picture for an interlaced write: every pass visits every row.
    std::vector<BYTE> pixels(picture.rowBytes * std::size_t(picture.height));
    std::vector<png_bytep> rows(std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        // These pointers lead into pixels, which must not be resized until the write is done.
        rows[std::size_t(y)] = &pixels[picture.rowBytes * std::size_t(y)];
        picture.readRow(y, rows[std::size_t(y)]);
    }
    std::vector<png_color> entries;
    // An incomplete last entry is dropped: 8 bytes give two entries.
    for (std::size_t i = 0; i + 2 < picture.palette.size(); i += 3)
        entries.push_back(png_color{picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailWrite, IgnoreWriteWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<BYTE> file;
    const bool written = info && WriteInterlaced(png, info, picture, entries, level, file, rows);
    // Reached after success and failure alike; info may be null when its creation failed.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!written) return false;
    out = std::move(file);
    return true;
}

} // namespace OndixGDI::Png

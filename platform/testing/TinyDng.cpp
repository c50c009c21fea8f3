/*
 * Builds a small DNG through libtiff, directory by directory in the order of the calls. Write
 * opens the file and puts the preview directory first, whose sub-directory tag makes libtiff link
 * the next directory written, the raw mosaic, beneath it. An EXIF record, when asked for, comes
 * last and is tied in by rewriting the main directory. Bytes runs Write on a temporary file and
 * reads the result back.
 */
#include "platform/testing/TinyDng.h"

#include <tiffio.h>

#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void WriteRaw(TIFF* t, const TinyDng& dng)
{
    TIFFSetField(t, TIFFTAG_SUBFILETYPE, 0);
    if (dng.rawOrientation > 0) TIFFSetField(t, TIFFTAG_ORIENTATION, std::uint16_t(dng.rawOrientation));
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(dng.width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(dng.height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CFA);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, std::uint32_t(dng.height));
    const std::uint16_t repeat[] = {2, 2};
    // In the CFA tag 0 is red, 1 green and 2 blue: red, green over green, blue, the same layout
    // that the choice of site below follows.
    const std::uint8_t pattern[] = {0, 1, 1, 2};
    TIFFSetField(t, TIFFTAG_CFAREPEATPATTERNDIM, repeat);
    TIFFSetField(t, TIFFTAG_CFAPATTERN, 4, pattern);
    const std::uint32_t white[] = {65535};
    TIFFSetField(t, TIFFTAG_WHITELEVEL, 1, white);
    std::vector<std::uint16_t> row(std::size_t(dng.width));
    for (int y = 0; y < dng.height; ++y) {
        for (int x = 0; x < dng.width; ++x) {
            const std::uint16_t site = (y % 2 == 0) ? (x % 2 == 0 ? dng.red : dng.green) : (x % 2 == 0 ? dng.green : dng.blue);
            // With a width of 32, x = 0 gives 0.1, so a red site of 50000 is stored as 5000, and x
            // = 31 gives the full share. A single column skips the ramp, which would divide by
            // zero.
            const double share = dng.ramp && dng.width > 1 ? 0.1 + 0.9 * x / (dng.width - 1) : 1.0;
            row[std::size_t(x)] = std::uint16_t(site * share);
        }
        TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0);
    }
    TIFFWriteDirectory(t);
}

// The main directory: the preview, the camera's description and orientation, and the raw
// data's sub-directory.
void WritePreview(TIFF* t, const TinyDng& dng)
{
    TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
    if (dng.orientation > 0) TIFFSetField(t, TIFFTAG_ORIENTATION, std::uint16_t(dng.orientation));
    TIFFSetField(t, TIFFTAG_MAKE, "Lumvex");
    TIFFSetField(t, TIFFTAG_MODEL, "Test Camera");
    TIFFSetField(t, TIFFTAG_UNIQUECAMERAMODEL, "Lumvex Test Camera");
    const std::uint8_t version[] = {1, 4, 0, 0};
    const std::uint8_t backward[] = {1, 1, 0, 0};
    TIFFSetField(t, TIFFTAG_DNGVERSION, version);
    TIFFSetField(t, TIFFTAG_DNGBACKWARDVERSION, backward);
    const float identity[] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    TIFFSetField(t, TIFFTAG_COLORMATRIX1, 9, identity);
    TIFFSetField(t, TIFFTAG_CALIBRATIONILLUMINANT1, 21);
    const float neutral[] = {1, 1, 1};
    TIFFSetField(t, TIFFTAG_ASSHOTNEUTRAL, 3, neutral);
    // An array of one offset, written as 0: libtiff takes the next directory as the sub-directory
    // and patches its offset in.
    toff_t subDirectory = 0;
    TIFFSetField(t, TIFFTAG_SUBIFD, 1, &subDirectory);
    // Its place is known once the EXIF record is written, after the raw data.
    if (dng.exifColourSpace) TIFFSetField(t, TIFFTAG_EXIFIFD, std::uint64_t(0));
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(dng.previewWidth));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(dng.previewHeight));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, std::uint32_t(dng.previewHeight));
    // Left half red, right half blue, so that a turn shows.
    std::vector<std::uint8_t> row(std::size_t(dng.previewWidth) * 3);
    for (int x = 0; x < dng.previewWidth; ++x) {
        const bool left = x < dng.previewWidth / 2;
        row[std::size_t(x) * 3] = left ? 220 : 20;
        row[std::size_t(x) * 3 + 1] = 30;
        row[std::size_t(x) * 3 + 2] = left ? 20 : 220;
    }
    for (int y = 0; y < dng.previewHeight; ++y) TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0);
    TIFFWriteDirectory(t);
}

// The EXIF record, written after the other directories, and the main directory pointing at it.
bool WriteExif(TIFF* t, const TinyDng& dng)
{
    // The EXIF directory becomes the current one, so the tags set next belong to it and no longer
    // to the directories before.
    if (TIFFCreateEXIFDirectory(t) != 0) return false;
    TIFFSetField(t, EXIFTAG_COLORSPACE, std::uint16_t(dng.exifColourSpace));
    std::uint64_t offset = 0;
    // Writing the custom directory yields its file offset; directory 0, the preview, is then made
    // current again to receive it.
    if (!TIFFWriteCustomDirectory(t, &offset) || !TIFFSetDirectory(t, 0)) return false;
    TIFFSetField(t, TIFFTAG_EXIFIFD, offset);
    return TIFFRewriteDirectory(t) != 0;
}

} // namespace

bool TinyDng::Write(const std::filesystem::path& path) const
{
    TIFF* t = TIFFOpen(path.c_str(), "w");
    if (!t) return false;
    WritePreview(t, *this);
    WriteRaw(t, *this);
    // Without a colour space the EXIF step counts as done. The outcome is kept rather than
    // returned at once, so that the file is closed on failure too.
    const bool exif = !exifColourSpace || WriteExif(t, *this);
    TIFFClose(t);
    if (!exif) return false;
    return std::filesystem::file_size(path) > 0;
}

std::vector<std::uint8_t> TinyDng::Bytes() const
{
    // mkstemp creates the file and so reserves the name; its descriptor is closed at once because
    // Write opens the path itself.
    char name[] = "/tmp/lumvex-dng-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return {};
    close(fd);
    std::vector<std::uint8_t> bytes;
    if (Write(name)) {
        std::ifstream in(name, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(name);
    return bytes;
}

/*
 * Packs three float planes into half-float pixels, lets the OpenEXR library encode them into a
 * memory stream, then hands the finished bytes to the replacement file. Nothing touches the target
 * path until encoding is over.
 */
#include "src/importexport/hdr/OpenExr.h"

#include "platform/common/OCReplacementFile.h"

#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfRgbaFile.h>
#include <ImfThreading.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The file in memory, so that it is handed to the target whole and every failure is seen.
class CMemoryOStream : public Imf::OStream {
public:
    CMemoryOStream() : Imf::OStream("memory") {}
    void write(const char c[], int n) override
    {
        // Grows only when the write passes the end, since the library seeks back to fill in
        // earlier bytes: with 100 bytes held, 8 written at position 10 replace bytes 10 to 17 and
        // the size stays 100.
        if (m_at + std::size_t(n) > m_bytes.size()) m_bytes.resize(m_at + std::size_t(n));
        std::memcpy(m_bytes.data() + m_at, c, std::size_t(n));
        m_at += std::size_t(n);
    }
    uint64_t tellp() override { return m_at; }
    void seekp(uint64_t pos) override { m_at = std::size_t(pos); }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    std::size_t m_at = 0;
};

} // namespace

bool WriteOpenExr(const Kernel::CBaseBitmap& red, const Kernel::CBaseBitmap& green, const Kernel::CBaseBitmap& blue,
                  const std::filesystem::path& path)
{
    if (!HdrFiles::ArePlanesAlike(red, green, blue)) return false;
    const int width = red.Width(), height = red.Height();
    try {
        std::vector<Imf::Rgba> pixels(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y) {
            const auto* r = reinterpret_cast<const float*>(red.GetRow(y));
            const auto* g = reinterpret_cast<const float*>(green.GetRow(y));
            const auto* b = reinterpret_cast<const float*>(blue.GetRow(y));
            Imf::Rgba* row = pixels.data() + std::size_t(y) * width;
            // Each float is rounded to a half here; one beyond the half range, such as 70000,
            // becomes infinity.
            for (int x = 0; x < width; ++x) row[x] = Imf::Rgba(r[x], g[x], b[x], 1.0f);
        }
        CMemoryOStream stream;
        {
            const Imf::Header header(width, height, 1.0f, IMATH_NAMESPACE::V2f(0, 0), 1.0f, Imf::INCREASING_Y,
                                     Imf::PIZ_COMPRESSION);
            // The inner scope ends this object's life before the bytes are used, because its
            // destructor completes the line offset table in the stream.
            Imf::RgbaOutputFile file(stream, header, Imf::WRITE_RGBA, Imf::globalThreadCount());
            // Strides count pixels, not bytes: 1 between neighbours, width between lines.
            file.setFrameBuffer(pixels.data(), 1, std::size_t(width));
            file.writePixels(height);
        }
        OCReplacementFile target(path);
        return target.IsOpen() && target.Write(stream.Bytes()) && target.Commit();
    } catch (...) {
        // The library's exceptions and a refused allocation alike.
        return false;
    }
}

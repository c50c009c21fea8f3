/*
 * Parses an image's bytes with exiv2 and keeps a copy of the Exif data alone, which the lookups
 * then search by key. Create is the way in, and it hands out a collection only after a successful
 * read, so the lookups can rely on the data being there. exiv2's exceptions end here: each becomes
 * a null pointer or an empty optional.
 */
#include "platform/gdi/filters/ImageMetaData.h"

#include <exiv2/exiv2.hpp>

#include <mutex>

namespace OndixImageMetaData {

struct MetaDataCollection::Data {
    Exiv2::ExifData exif;
};

namespace {

// exiv2's XMP parser keeps process-wide state that must be set up before files are read on
// several threads.
void InitialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { Exiv2::XmpParser::initialize(); });
}

} // namespace

MetaDataCollection::MetaDataCollection(std::unique_ptr<Data> data) : m_data(std::move(data)) {}

// Defined here because Data is complete only in this file.
MetaDataCollection::~MetaDataCollection() = default;

std::unique_ptr<MetaDataCollection> MetaDataCollection::Create(const BYTE* data, std::size_t size)
{
    if (!data || size == 0) return nullptr;
    InitialiseOnce();
    try {
        const auto image = Exiv2::ImageFactory::open(data, long(size));
        if (!image.get()) return nullptr;
        image->readMetadata();
        auto read = std::make_unique<Data>();
        read->exif = image->exifData();
        return std::unique_ptr<MetaDataCollection>(new MetaDataCollection(std::move(read)));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::optional<long> MetaDataCollection::GetNumber(const std::string& key) const
{
    // ExifKey throws for a malformed or unknown key, which counts as absent.
    try {
        const auto found = m_data->exif.findKey(Exiv2::ExifKey(key));
        if (found == m_data->exif.end() || found->count() < 1) return std::nullopt;
        const long value = found->toLong(0);
        // ok() reports on the latest conversion, so it is asked only after toLong; only the first
        // component is read.
        if (!found->value().ok()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> MetaDataCollection::GetText(const std::string& key) const
{
    try {
        const auto found = m_data->exif.findKey(Exiv2::ExifKey(key));
        if (found == m_data->exif.end()) return std::nullopt;
        return found->toString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace OndixImageMetaData

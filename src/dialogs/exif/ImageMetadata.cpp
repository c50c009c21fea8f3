/*
 * Opens an image with exiv2 and turns its EXIF and IPTC data into sorted name and value pairs,
 * with failures reported as empty lists.
 */
#include "src/dialogs/exif/ImageMetadata.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>

namespace {

// Values stored as raw bytes (maker notes, thumbnails) have no text to show.
bool MetadataIsText(const Exiv2::Metadatum& datum)
{
    return datum.typeId() != Exiv2::undefined && datum.typeId() != Exiv2::unsignedByte;
}

template <class Data>
std::vector<MetadataRecord> MetadataRecords(const Data& data)
{
    std::vector<MetadataRecord> records;
    for (const auto& datum : data) {
        if (!MetadataIsText(datum)) continue;
        MetadataRecord record{datum.key(), datum.toString()};
        // The value is tested before the move, and a record lacking either part is dropped.
        if (!record.name.empty() && !record.value.empty()) records.push_back(std::move(record));
    }
    // Stable, so records that share a key, as repeated IPTC fields do, keep their order in the
    // file.
    std::stable_sort(records.begin(), records.end(),
                     [](const MetadataRecord& a, const MetadataRecord& b) { return a.name < b.name; });
    return records;
}

} // namespace

ImageMetadata ReadImageMetadata(const std::filesystem::path& path)
{
    ImageMetadata metadata;
    try {
        const auto image = Exiv2::ImageFactory::open(path.string());
        if (!image.get()) return metadata;
        image->readMetadata();
        metadata.exif = MetadataRecords(image->exifData());
        metadata.iptc = MetadataRecords(image->iptcData());
    } catch (const std::exception&) {
        // Returns a new object, so EXIF records already read are dropped too if the IPTC part
        // throws.
        return {};
    }
    return metadata;
}

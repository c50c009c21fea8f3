#pragma once
// The EXIF and IPTC records of an image file as name and value pairs, for showing only.
#include <filesystem>
#include <string>
#include <vector>

struct MetadataRecord {
    std::string name;
    std::string value;
    bool operator==(const MetadataRecord&) const = default;
};

struct ImageMetadata {
    std::vector<MetadataRecord> exif;
    std::vector<MetadataRecord> iptc;
};

// Every record with a key and a text value, each list sorted by name. A file the metadata
// library cannot read, or one without metadata, gives empty lists.
ImageMetadata ReadImageMetadata(const std::filesystem::path& path);

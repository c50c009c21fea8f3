#pragma once
// The metadata of an image file (EXIF, IPTC and XMP through exiv2), looked up by exiv2's key
// ("Exif.Image.Orientation"). Reading is safe on several threads at once.
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace OndixImageMetaData {

class MetaDataCollection {
public:
    // The metadata of the file's bytes; none when exiv2 cannot read them.
    static std::unique_ptr<MetaDataCollection> Create(const BYTE* data, std::size_t size);
    ~MetaDataCollection();

    // A whole-number value; none when the key is absent or not a number.
    std::optional<long> GetNumber(const std::string& key) const;
    // A value as text; none when the key is absent.
    std::optional<std::string> GetText(const std::string& key) const;

private:
    struct Data;
    explicit MetaDataCollection(std::unique_ptr<Data> data);
    std::unique_ptr<Data> m_data;
};

} // namespace OndixImageMetaData

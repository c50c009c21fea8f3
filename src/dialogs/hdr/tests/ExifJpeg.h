#pragma once
// Test pictures with an EXIF record: a JPEG of the picture carrying exposure time, f-number and
// ISO as given (an empty text leaves the record out), as a camera writes them.
#include <QImage>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace HdrTest {

inline std::filesystem::path WriteExifJpeg(const std::filesystem::path& path, const QImage& picture,
                                           const std::string& time, const std::string& fNumber = "8/1",
                                           const std::string& iso = "100")
{
    EXPECT_TRUE(picture.save(QString::fromStdString(path.string()), "JPEG", 100));
    auto image = Exiv2::ImageFactory::open(path.string());
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    if (!time.empty()) {
        Exiv2::URationalValue value;
        value.read(time);
        exif["Exif.Photo.ExposureTime"] = value;
    }
    if (!fNumber.empty()) {
        Exiv2::URationalValue value;
        value.read(fNumber);
        exif["Exif.Photo.FNumber"] = value;
    }
    if (!iso.empty()) exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(std::stoi(iso));
    image->writeMetadata();
    return path;
}

} // namespace HdrTest

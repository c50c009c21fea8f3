#pragma once
// Exposure values of bracketed sources, in stops (log2 of the relative exposure; one more is
// twice the light). Unknown is +infinity.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace HdrExposure {

inline constexpr double kUnknown = std::numeric_limits<double>::infinity();

inline bool IsUnknown(double value)
{
    return value == kUnknown;
}

// "n/d" as n / d; nothing when a side is empty or not a whole number.
std::optional<double> ParseRational(const std::string& text);

// The EXIF texts an exposure value is made of; a record the file lacks is empty.
struct ExifExposure {
    std::optional<std::string> exposureTime; // seconds, a rational
    std::optional<std::string> apertureValue; // stops, a rational
    std::optional<std::string> fNumber;       // a rational
    std::optional<std::string> iso;           // a whole number
};

// log2(t · I / (100 · N²)): unknown without a usable exposure time or when the result is not
// finite; an aperture or ISO that is not a positive finite number counts as missing.
double ExposureValue(const ExifExposure& exif);

// The file's EXIF exposure value; unknown when the file or its record cannot be read.
double ExposureValueFromExif(const std::filesystem::path& path);
// The same of a picture file's bytes.
double ExposureValueFromExifData(const std::uint8_t* data, std::size_t size);

// "?" unknown, "0" exactly zero, else two significant digits with the sign ("-1", "+1.1").
std::string FormatExposureValue(double value);

} // namespace HdrExposure

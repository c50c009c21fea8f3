/*
 * Works out a picture's exposure value from its EXIF record. Both entry points open the image with
 * Exiv2, fetch four records as optional texts and pass them to ExposureValue, which parses and
 * combines them. A missing or malformed record becomes an empty optional, and a standard exception
 * thrown while opening or reading ends as kUnknown.
 */
#include "src/dialogs/hdr/ExposureValue.h"

#include <exiv2/exiv2.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace HdrExposure {

namespace {

// Takes the text only as a whole: "12a", an empty text or a number too big for long long gives
// nothing.
std::optional<long long> ParseWhole(const std::string& text)
{
    long long value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars does not accept a leading plus.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

// The value when it is a positive finite number.
std::optional<double> Positive(std::optional<double> value)
{
    // Rejects the infinity that ParseRational makes of 1/0 and the NaN of 0/0.
    if (value && std::isfinite(*value) && *value > 0) return value;
    return std::nullopt;
}

std::optional<double> ParseOptionalRational(const std::optional<std::string>& text)
{
    return text ? ParseRational(*text) : std::nullopt;
}

std::optional<std::string> Record(const Exiv2::ExifData& data, const char* key)
{
    const auto it = data.findKey(Exiv2::ExifKey(key));
    if (it == data.end()) return std::nullopt;
    return it->toString();
}

} // namespace

std::optional<double> ParseRational(const std::string& text)
{
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string numerator = text.substr(0, slash), denominator = text.substr(slash + 1);
    if (numerator.empty() || denominator.empty()) return std::nullopt;
    const auto n = ParseWhole(numerator), d = ParseWhole(denominator);
    if (!n || !d) return std::nullopt;
    return double(*n) / double(*d);
}

double ExposureValue(const ExifExposure& exif)
{
    const std::optional<double> time = Positive(ParseOptionalRational(exif.exposureTime));
    if (!time) return kUnknown;
    // With time 1/8, f-number 4/1 and ISO 200 the sum is 3 + 4 - 1 = 6 and the result -6, negated
    // because the sum grows as the light shrinks.
    double stops = std::log2(1 / *time);
    // The aperture value is already in stops, so it is preferred and added as it is; the f-number
    // has to be squared and its log2 taken first.
    if (const auto aperture = Positive(ParseOptionalRational(exif.apertureValue)))
        stops += *aperture;
    else if (const auto fNumber = Positive(ParseOptionalRational(exif.fNumber)))
        stops += std::log2(*fNumber * *fNumber);
    // ISO 100 is the reference and adds nothing; ISO 200 takes one stop off.
    if (exif.iso)
        if (const auto iso = ParseWhole(*exif.iso); iso && *iso > 0) stops += std::log2(100.0 / double(*iso));
    return std::isfinite(stops) ? -stops : kUnknown;
}

namespace {

// The exposure value of an opened image's EXIF record; unknown when it cannot be read.
double ExposureValueOfImage(Exiv2::Image& image)
{
    image.readMetadata();
    const Exiv2::ExifData& data = image.exifData();
    return ExposureValue({Record(data, "Exif.Photo.ExposureTime"), Record(data, "Exif.Photo.ApertureValue"),
                          Record(data, "Exif.Photo.FNumber"), Record(data, "Exif.Photo.ISOSpeedRatings")});
}

} // namespace

double ExposureValueFromExif(const std::filesystem::path& path)
{
    try {
        const auto image = Exiv2::ImageFactory::open(path.string());
        return image.get() ? ExposureValueOfImage(*image) : kUnknown;
    } catch (const std::exception&) {
        return kUnknown;
    }
}

double ExposureValueFromExifData(const std::uint8_t* data, std::size_t size)
{
    try {
        const auto image = Exiv2::ImageFactory::open(data, size);
        return image.get() ? ExposureValueOfImage(*image) : kUnknown;
    } catch (const std::exception&) {
        return kUnknown;
    }
}

std::string FormatExposureValue(double value)
{
    // Tested first, as infinity would otherwise be printed as text of its own.
    if (IsUnknown(value)) return "?";
    // Separate because the sign flag would print "+0".
    if (value == 0) return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%+.2g", value);
    return text;
}

} // namespace HdrExposure

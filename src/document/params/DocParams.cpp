/*
 * Stores and loads the parameters as a schema number followed by a fixed sequence of fields, with
 * one routine for both directions. Loading follows the schema found in the stream, fills in what
 * older streams lack, and checks the values last. A refused load throws after members have been
 * assigned, so the object then holds a mixture.
 */
#include "src/document/params/DocParams.h"

#include "platform/schema/OCFF.h"

#include <cmath>

IMPLEMENT_SERIAL(CDocParams, CObject, VERSIONABLE_SCHEMA | CDocParams::kSchema)

namespace {
constexpr int kFirstDoubleResolutionSchema = 11;
constexpr int kFirstColourModeSchema = 12;
constexpr int kLastColourMode = 4;
} // namespace

CDocParams::CDocParams(int valid, int width, int height, double resolution, int colourMode, int bitsPerChannel,
                       int background, int animated)
    : m_valid(valid), m_width(width), m_height(height), m_resolution(resolution), m_colourMode(colourMode),
      m_bitsPerChannel(bitsPerChannel), m_background(background), m_animated(animated)
{
}

bool CDocParams::operator==(const CDocParams& o) const
{
    // The resolution is compared exactly, so parameters whose resolution is not a number are
    // unequal even to themselves.
    return m_valid == o.m_valid && m_width == o.m_width && m_height == o.m_height && m_resolution == o.m_resolution &&
           m_colourMode == o.m_colourMode && m_bitsPerChannel == o.m_bitsPerChannel &&
           m_background == o.m_background && m_animated == o.m_animated;
}

void CDocParams::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    OCFF::SerializeAsDWord(ar, m_width);
    OCFF::SerializeAsDWord(ar, m_height);
    // Schemas below 11 hold the resolution as an integer; reading a double there would shift every
    // field after it.
    if (ar.IsLoading() && schema < kFirstDoubleResolutionSchema) {
        int resolution = 0;
        OCFF::Serialize(ar, resolution);
        m_resolution = resolution;
    } else {
        OCFF::Serialize(ar, m_resolution);
    }
    OCFF::SerializeAsDWord(ar, m_background);
    OCFF::SerializeAsDWord(ar, m_valid);
    OCFF::SerializeAsDWord(ar, m_animated);
    if (ar.IsStoring() || schema >= kFirstColourModeSchema) {
        // Going through an unsigned value lets one comparison refuse both ends: -1 reads back as
        // 4294967295, which is above 4.
        std::uint32_t colourMode = std::uint32_t(m_colourMode);
        OCFF::Serialize(ar, colourMode);
        OCFF::SerializeAsDWord(ar, m_bitsPerChannel);
        // Storing ends here, so the checks below apply to loading alone and bad values can be
        // written.
        if (ar.IsStoring()) return;
        if (colourMode > kLastColourMode) throw CArchiveException(CArchiveException::genericException);
        m_colourMode = int(colourMode);
    } else {
        // Schemas before 12 have neither field, and their documents load as RGB with 8 bits.
        m_colourMode = 0;
        m_bitsPerChannel = 8;
    }
    const bool bitsKnown = m_bitsPerChannel == 0 || m_bitsPerChannel == 8 || m_bitsPerChannel == 16;
    if (m_width < 0 || m_height < 0 || !std::isfinite(m_resolution) || m_resolution < 0 || !bitsKnown)
        throw CArchiveException(CArchiveException::genericException);
}

/*
 * Keeps the source list as stops relative to one reference value. StartBatch has to run before the
 * AddSource calls of its batch, because a source's value is fixed against the reference at that
 * moment and not worked out again later. ExposureFactors turns the stops into linear factors,
 * which needs the list CheckForMerge has accepted, with no unknown value left in it.
 */
#include "src/dialogs/hdr/HdrSourcesModel.h"

#include <algorithm>
#include <cmath>

using HdrExposure::IsUnknown;
using HdrExposure::kUnknown;

void CHdrSourcesModel::StartBatch(const std::vector<double>& values)
{
    if (!m_sources.empty()) return;
    std::vector<double> known;
    for (double v : values)
        if (!IsUnknown(v)) known.push_back(v);
    std::sort(known.begin(), known.end());
    known.erase(std::unique(known.begin(), known.end()), known.end());
    // Known values -8, -7 and -6 give index 1, so -7; of two values the larger is taken.
    if (!known.empty()) m_reference = known[known.size() / 2];
}

int CHdrSourcesModel::AddSource(const std::string& path, const std::string& title, double value, int bitsPerChannel)
{
    const double relative = IsUnknown(value) || IsUnknown(m_reference) ? kUnknown : value - m_reference;
    m_sources.push_back({m_nextId, path, title, relative, bitsPerChannel});
    // Ids go on counting after Remove, so one held by a caller cannot come to mean another source.
    return m_nextId++;
}

void CHdrSourcesModel::Remove(const std::vector<int>& ids)
{
    std::erase_if(m_sources, [&](const Source& s) { return std::find(ids.begin(), ids.end(), s.id) != ids.end(); });
}

void CHdrSourcesModel::SetExposure(int id, double value)
{
    for (Source& s : m_sources)
        if (s.id == id) s.value = std::isfinite(value) ? value : kUnknown;
}

CHdrSourcesModel::CheckResult CHdrSourcesModel::CheckForMerge() const
{
    if (m_sources.empty()) return {Check::Empty, -1};
    for (size_t i = 0; i < m_sources.size(); ++i) {
        if (IsUnknown(m_sources[i].value)) return {Check::UnknownExposure, int(i)};
        if (m_sources[i].bitsPerChannel != m_sources.front().bitsPerChannel) return {Check::OtherPixelFormat, int(i)};
    }
    return {};
}

std::vector<double> CHdrSourcesModel::ExposureFactors() const
{
    std::vector<double> factors;
    for (const Source& s : m_sources) factors.push_back(std::exp2(s.value));
    return factors;
}

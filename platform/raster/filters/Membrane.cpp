#include "platform/raster/filters/Membrane.h"

#include <algorithm>
#include <cmath>

namespace OndixRaster {

namespace {

// Grids no larger than this a side are solved by relaxation alone.
constexpr int kCoarsest = 8;
// Relaxation sweeps before and after each coarse correction; cycles at most.
constexpr int kSmoothing = 2;
constexpr int kMaxCycles = 40;
// Cycles refining each coarser membrane that starts a finer one.
constexpr int kStartCycles = 2;
constexpr int kMaxCoarsestSweeps = 1000;

} // namespace

CMembrane::CMembrane(int width, int height, int channels)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_channels(std::clamp(channels, 1, kMaxChannels)),
      m_cells(size_t(m_width) * size_t(m_height), Out),
      m_values(m_cells.size() * size_t(m_channels), 0.0f) {}

void CMembrane::Solve(float tolerance) {
  m_links.clear(); // the cells may have changed since the last solve
  Solve(tolerance, kMaxCycles);
}

void CMembrane::Solve(float tolerance, int cycles) {
  // Full multigrid: the coarser membrane, refined by a couple of cycles, is the
  // start; then V-cycles until they settle.
  if (!Small()) {
    CMembrane coarse = Halved(true);
    coarse.Solve(tolerance, kStartCycles);
    StartFrom(coarse);
  }
  for (int cycle = 0; cycle < cycles; ++cycle)
    if (Cycle(tolerance) <= tolerance)
      return;
}

float CMembrane::Cycle(float tolerance) {
  if (Small()) {
    float moved = 0;
    for (int sweep = 0; sweep < kMaxCoarsestSweeps; ++sweep)
      if ((moved = Relax()) <= tolerance / 10)
        break;
    return moved;
  }
  for (int sweep = 0; sweep < kSmoothing; ++sweep)
    Relax();
  // The error's equation one grid coarser, from the residual, solved by one
  // cycle there and added back.
  CMembrane coarse = Halved(false);
  coarse.Cycle(tolerance);
  float moved = 0;
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      if (CellAt(x, y) != Free)
        continue;
      const float *correction = coarse.ValuesAt(x / 2, y / 2);
      float *value = ValuesAt(x, y);
      for (int c = 0; c < m_channels; ++c) {
        if (!std::isfinite(correction[c]))
          continue; // a part no fixed cell reaches
        value[c] += correction[c];
        moved = std::max(moved, std::abs(correction[c]));
      }
    }
  for (int sweep = 0; sweep < kSmoothing; ++sweep)
    moved = std::max(moved, Relax());
  return moved;
}

bool CMembrane::Small() const {
  return m_width <= kCoarsest && m_height <= kCoarsest;
}

int CMembrane::Neighbours(size_t i, size_t *out) const {
  const size_t width = size_t(m_width), x = i % width;
  int count = 0;
  if (x > 0 && m_cells[i - 1] != Out)
    out[count++] = i - 1;
  if (x + 1 < width && m_cells[i + 1] != Out)
    out[count++] = i + 1;
  if (i >= width && m_cells[i - width] != Out)
    out[count++] = i - width;
  if (i + width < m_cells.size() && m_cells[i + width] != Out)
    out[count++] = i + width;
  return count;
}

const std::vector<CMembrane::Link> &CMembrane::Links() {
  if (!m_links.empty())
    return m_links;
  for (size_t i = 0; i < m_cells.size(); ++i) {
    if (m_cells[i] != Free)
      continue;
    Link link{i, 0, {}};
    link.count = Neighbours(i, link.neighbours);
    m_links.push_back(link);
  }
  return m_links;
}

namespace {

// One Gauss-Seidel sweep over the linked cells of a membrane of a known number
// of channels.
template <size_t Channels, typename Link>
float RelaxLinks(const std::vector<Link> &links, float *values,
                 const float *load) {
  float moved = 0;
  for (const Link &link : links) {
    if (link.count == 0)
      continue;
    float sum[Channels];
    for (size_t c = 0; c < Channels; ++c)
      sum[c] = load ? -load[link.index * Channels + c] : 0.0f;
    for (int k = 0; k < link.count; ++k) {
      const float *neighbour = values + link.neighbours[k] * Channels;
      for (size_t c = 0; c < Channels; ++c)
        sum[c] += neighbour[c];
    }
    float *value = values + link.index * Channels;
    const float count = float(link.count);
    for (size_t c = 0; c < Channels; ++c) {
      const float next = sum[c] / count;
      moved = std::max(moved, std::abs(next - value[c]));
      value[c] = next;
    }
  }
  return moved;
}

} // namespace

float CMembrane::Relax() {
  // Gauss-Seidel: each free cell the mean of its neighbours, less its share of
  // the load.
  const std::vector<Link> &links = Links();
  const float *load = m_load.empty() ? nullptr : m_load.data();
  switch (m_channels) {
  case 1:
    return RelaxLinks<1>(links, m_values.data(), load);
  case 2:
    return RelaxLinks<2>(links, m_values.data(), load);
  case 3:
    return RelaxLinks<3>(links, m_values.data(), load);
  default:
    return RelaxLinks<4>(links, m_values.data(), load);
  }
}

CMembrane CMembrane::Halved(bool values) {
  // With values: the fixed cells' mean over each four, for a start. Without:
  // the equation of the error, whose load is the sum of the four residuals and
  // which is 0 on fixed cells.
  CMembrane coarse((m_width + 1) / 2, (m_height + 1) / 2, m_channels);
  const size_t channels = size_t(m_channels);
  for (int y = 0; y < coarse.m_height; ++y)
    for (int x = 0; x < coarse.m_width; ++x) {
      int fixed = 0;
      bool free = false;
      float *sum = coarse.ValuesAt(x, y);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const int fx = 2 * x + dx, fy = 2 * y + dy;
          if (fx >= m_width || fy >= m_height)
            continue;
          const size_t i = Index(fx, fy);
          free = free || m_cells[i] == Free;
          fixed += m_cells[i] == Fixed;
          if (values && m_cells[i] == Fixed)
            for (size_t c = 0; c < channels; ++c)
              sum[c] += m_values[i * channels + c];
        }
      // A cell holding a fixed one is fixed, so that the coarse grid keeps the
      // boundary.
      coarse.CellAt(x, y) = fixed > 0 ? Fixed : free ? Free : Out;
      if (values && fixed > 0)
        for (size_t c = 0; c < channels; ++c)
          sum[c] /= float(fixed);
    }
  if (values)
    return coarse;
  coarse.m_load.assign(coarse.m_values.size(), 0.0f);
  const size_t width = size_t(m_width);
  for (const Link &link : Links()) {
    const size_t x = link.index % width, y = link.index / width;
    const size_t target = coarse.Index(int(x / 2), int(y / 2));
    if (coarse.m_cells[target] != Free)
      continue;
    float *load = &coarse.m_load[target * channels];
    for (size_t c = 0; c < channels; ++c) {
      float residual =
          (m_load.empty() ? 0.0f : m_load[link.index * channels + c]) +
          float(link.count) * m_values[link.index * channels + c];
      for (int k = 0; k < link.count; ++k)
        residual -= m_values[link.neighbours[k] * channels + c];
      load[c] += residual;
    }
  }
  return coarse;
}

void CMembrane::StartFrom(const CMembrane &coarse) {
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      if (CellAt(x, y) != Free)
        continue;
      const float *from = coarse.ValuesAt(x / 2, y / 2);
      std::copy_n(from, m_channels, ValuesAt(x, y));
    }
}

} // namespace OndixRaster

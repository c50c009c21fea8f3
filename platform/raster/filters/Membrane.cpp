/*
 * Fills the free cells of a grid with a smooth surface spanned by its fixed cells. Solve asks
 * Reached which free cells are connected to a fixed one, sets up one linear equation for each of
 * them in a CStencilMultigrid, and copies the solution back into m_values. Cell kinds and fixed
 * values must be set before Solve; values already in the free cells serve as its first guess.
 */
#include "platform/raster/filters/Membrane.h"

#include "platform/raster/filters/StencilMultigrid.h"

#include <algorithm>

namespace OndixRaster {

namespace {

constexpr int kMaxCycles = 40;
constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

} // namespace

// Negative sizes become an empty grid. The order of the members matters, as m_values takes its
// size from m_cells.
CMembrane::CMembrane(int width, int height, int channels)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_channels(std::clamp(channels, 1, kMaxChannels)),
      m_cells(size_t(m_width) * size_t(m_height), Out),
      m_values(m_cells.size() * size_t(m_channels), 0.0f) {}

// A group of free cells without a fixed neighbour has no unique solution, since any constant
// satisfies its equations, so Solve must leave it out. Cells are marked when pushed, which puts
// each on the stack at most once.
std::vector<bool> CMembrane::Reached() const {
  // Spread from the free cells beside a fixed one through free neighbours.
  std::vector<bool> reached(m_cells.size(), false);
  std::vector<size_t> stack;
  const auto free = [this](int x, int y) {
    return x >= 0 && y >= 0 && x < m_width && y < m_height &&
           CellAt(x, y) == Free;
  };
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      if (!free(x, y))
        continue;
      for (const auto &step : kSteps) {
        const int nx = x + step[0], ny = y + step[1];
        if (nx >= 0 && ny >= 0 && nx < m_width && ny < m_height &&
            CellAt(nx, ny) == Fixed) {
          // One fixed neighbour is enough; going on could push the same cell again.
          reached[Index(x, y)] = true;
          stack.push_back(Index(x, y));
          break;
        }
      }
    }
  while (!stack.empty()) {
    const size_t i = stack.back();
    stack.pop_back();
    const int x = int(i % size_t(m_width)), y = int(i / size_t(m_width));
    for (const auto &step : kSteps) {
      const int nx = x + step[0], ny = y + step[1];
      if (free(nx, ny) && !reached[Index(nx, ny)]) {
        reached[Index(nx, ny)] = true;
        stack.push_back(Index(nx, ny));
      }
    }
  }
  return reached;
}

void CMembrane::Solve(float tolerance) {
  // Each reached free cell: its count of neighbours that are not left out
  // times its value, less its free neighbours' values, equals the sum of its
  // fixed neighbours' values. Free cells no fixed cell reaches stay out of the
  // system and keep their values.
  const std::vector<bool> reached = Reached();
  CStencilMultigrid system(m_width, m_height);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      if (!reached[Index(x, y)])
        continue;
      CStencilMultigrid::Lanes &load = system.Load(x, y);
      CStencilMultigrid::Lanes &unknown = system.Unknown(x, y);
      int neighbours = 0;
      for (const auto &step : kSteps) {
        const int nx = x + step[0], ny = y + step[1];
        if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height ||
            CellAt(nx, ny) == Out)
          continue;
        // Example: with fixed neighbours of 10 and 20, one free neighbour u and one left out, the
        // count is 3 and the load 30, so the equation is 3v - u = 30.
        ++neighbours;
        if (reached[Index(nx, ny)]) {
          system.SetCoefficient(x, y, step[0], step[1], -1.0f);
        } else if (CellAt(nx, ny) == Fixed) {
          const float *fixed = ValuesAt(nx, ny);
          for (int c = 0; c < m_channels; ++c)
            load[c] += fixed[c];
        }
      }
      // A reached cell has at least one fixed or reached neighbour, so this coefficient is never
      // 0.
      system.SetCoefficient(x, y, 0, 0, float(neighbours));
      const float *value = ValuesAt(x, y);
      for (int c = 0; c < m_channels; ++c)
        unknown[c] = value[c];
    }
  system.Solve(tolerance, kMaxCycles);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      if (!reached[Index(x, y)])
        continue;
      const CStencilMultigrid::Lanes &unknown = system.Unknown(x, y);
      float *value = ValuesAt(x, y);
      for (int c = 0; c < m_channels; ++c)
        value[c] = unknown[c];
    }
}

} // namespace OndixRaster

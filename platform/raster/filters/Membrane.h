#pragma once
// CMembrane: a grid of cells, each left out, fixed at known values or free.
// Solve gives every free cell the value of the harmonic membrane the fixed
// cells span (Laplace's equation: each free cell the mean of its neighbours
// that are not left out), all channels at once, by multigrid
// (CStencilMultigrid) on the free cells' equations.
#include <cstddef>
#include <vector>

namespace OndixRaster {

class CMembrane {
public:
  enum Cell : unsigned char { Out = 0, Fixed = 1, Free = 2 };

  static constexpr int kMaxChannels = 4;

  // Channels are clamped to 1 to kMaxChannels.
  CMembrane(int width, int height, int channels);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Cell &CellAt(int x, int y) { return m_cells[Index(x, y)]; }
  Cell CellAt(int x, int y) const { return m_cells[Index(x, y)]; }
  // The cell's values, one per channel: set them for fixed cells, read them
  // after Solve.
  float *ValuesAt(int x, int y) {
    return &m_values[Index(x, y) * size_t(m_channels)];
  }
  const float *ValuesAt(int x, int y) const {
    return &m_values[Index(x, y) * size_t(m_channels)];
  }

  // Solves until a cycle moves no free value by more than the tolerance. A free
  // cell that no fixed cell reaches keeps its value (0 unless set).
  void Solve(float tolerance);

private:
  size_t Index(int x, int y) const {
    return size_t(y) * size_t(m_width) + size_t(x);
  }
  // The free cells a fixed cell reaches through free neighbours.
  std::vector<bool> Reached() const;

  int m_width, m_height, m_channels;
  std::vector<Cell> m_cells;
  std::vector<float> m_values;
};

} // namespace OndixRaster

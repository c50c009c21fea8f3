#pragma once
// CMembrane: a grid of cells, each left out, fixed at known values or free.
// Solve gives every free cell the value of the harmonic membrane the fixed
// cells span (Laplace's equation: each free cell the mean of its neighbours
// that are not left out), channel by channel, by full multigrid: the membrane
// of the grid halved is the start, and V-cycles (Gauss-Seidel sweeps around a
// correction solved on the grid halved) refine it until they settle.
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
  bool Small() const;
  // Solves by at most the given number of cycles after the start from the
  // coarser membrane.
  void Solve(float tolerance, int cycles);
  // One V-cycle on the grid's equation (each free cell: the sum of its
  // neighbours' differences from it equals its load, 0 without one); the most a
  // value moved.
  float Cycle(float tolerance);
  // One Gauss-Seidel sweep; the most a value moved.
  float Relax();
  // The neighbours of a cell that are not left out.
  int Neighbours(size_t index, size_t *out) const;
  // Each free cell with its neighbours (maybe none), worked out once a solve:
  // the cells do not change while it runs.
  struct Link {
    size_t index;
    int count;
    size_t neighbours[4];
  };
  const std::vector<Link> &Links();
  // The grid of half the size: a cell is fixed when one of its four is, else
  // free when one of them is. With values, a fixed cell holds the mean of its
  // fixed four; without, the grid is the equation of this grid's error: 0 on
  // fixed cells, a free cell's load the residuals of its four added up.
  CMembrane Halved(bool values);
  // Free cells take the value of the coarser cell above them.
  void StartFrom(const CMembrane &coarse);

  int m_width, m_height, m_channels;
  std::vector<Cell> m_cells;
  std::vector<float> m_values;
  std::vector<float> m_load; // empty: 0 everywhere
  std::vector<Link> m_links; // empty until a sweep needs them
};

} // namespace OndixRaster

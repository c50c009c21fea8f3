#pragma once
// CStencilMultigrid: solves a symmetric positive definite system whose equations are nine-point
// stencils on a grid (each cell's equation reaches its eight neighbours at most), four channels
// at once with one matrix. Cells without an equation are left out: their unknowns stay 0.
//
// Algebraic-geometric multigrid: each coarser grid has a cell at every other cell of the finer
// one, a correction is carried down by bilinear interpolation to the finer cells that have
// equations (P) and the coarser equations are Galerkin's, PᵀAP, so that the boundary of an
// irregular domain is kept on every grid however coarse. V-cycles with Gauss-Seidel sweeps
// (forwards before the correction, backwards after) solve it in a few cycles.
#include <cstddef>
#include <vector>

namespace OndixRaster {

class CStencilMultigrid {
public:
    using Lanes = float __attribute__((vector_size(16))); // the four channels of a cell

    CStencilMultigrid(int width, int height);

    int Width() const { return m_levels.front().width; }
    int Height() const { return m_levels.front().height; }

    // The coefficient of cell (x, y)'s equation on its neighbour (x + dx, y + dy), dx and dy in
    // -1..1; the matrix is symmetric, so the neighbour's equation has the same one on this cell.
    // A cell has an equation once its own coefficient (0, 0) is above 0.
    void SetCoefficient(int x, int y, int dx, int dy, float value);
    // The right-hand side of a cell's equation and its unknown (the start; the answer after Solve).
    Lanes& Load(int x, int y) { return m_levels.front().loads[m_levels.front().Index(x, y)]; }
    Lanes& Unknown(int x, int y) { return m_levels.front().unknowns[m_levels.front().Index(x, y)]; }

    // V-cycles from the unknowns as they stand until a cycle changes none by more than the
    // tolerance, or the error left (judged by how fast the cycles' changes shrink) is within it;
    // at most maxCycles. The number of cycles run.
    int Solve(float tolerance, int maxCycles);

private:
    struct Run {
        size_t begin, end; // neighbouring cells of one row, by index
    };
    struct Level {
        Level(int width, int height);
        size_t Index(int x, int y) const { return size_t(y + kPad) * size_t(stride) + size_t(x + kPad); }
        int X(size_t index) const { return int(index % size_t(stride)) - kPad; }
        int Y(size_t index) const { return int(index / size_t(stride)) - kPad; }
        float* Row(size_t index) { return &coefficients[index * 9]; }
        const float* Row(size_t index) const { return &coefficients[index * 9]; }

        // Cells beyond the grid on every side, so that no stencil or transfer reaches past the
        // arrays; they never have an equation.
        static constexpr int kPad = 3;
        int width, height, stride;
        std::vector<float> coefficients; // nine a cell: rows dy = -1..1 of dx = -1..1
        std::vector<float> inverseDiagonal;
        std::vector<Run> runs;           // the cells with an equation, in row order
        size_t cellCount = 0;
        bool unitFivePoint = false;      // every row: the diagonal and -1 on each side neighbour
        std::vector<Lanes> unknowns, loads, residuals;
    };

    // Finds the cells with equations and builds the coarser grids, each by PᵀAP of the one above.
    void Prepare();
    static Level Coarsened(const Level& fine);
    static void FindCells(Level& level);
    template <typename Update> static void ForEachCell(const Level& level, bool backwards, Update update);
    static void Sweep(Level& level, bool backwards);
    // The residual of every equation: its load less the stencil applied to the unknowns.
    static void FindResiduals(Level& level);
    void Cycle(size_t depth);

    std::vector<Level> m_levels;
};

} // namespace OndixRaster

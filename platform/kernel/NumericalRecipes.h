#pragma once
// NR: the kernel library's numerical routines: a dense matrix, the singular value
// decomposition of a matrix and the back-substitution that solves a least-squares problem
// with it, and the QR step that shrinks a tall least-squares problem first. The routines raise NR::NRException when the decomposition fails or meets a value
// that is not finite.
#include <stdexcept>
#include <vector>

namespace NR {

class NRException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
using NRVec = std::vector<T>;

// A rows × columns matrix stored row by row; m[r][c] is the element in row r, column c.
template <class T>
class NRMat {
public:
    NRMat() = default;
    NRMat(int rows, int columns, T value = T()) : m_rows(rows), m_columns(columns), m_values(size_t(rows) * columns, value) {}
    int nrows() const { return m_rows; }
    int ncols() const { return m_columns; }
    T* operator[](int row) { return m_values.data() + size_t(row) * m_columns; }
    const T* operator[](int row) const { return m_values.data() + size_t(row) * m_columns; }

private:
    int m_rows = 0;
    int m_columns = 0;
    std::vector<T> m_values;
};

// a = U·diag(w)·Vᵀ: a (m × n) becomes U (m × n), w the n singular values, v the n × n V.
void svdcmp(NRMat<double>& a, NRVec<double>& w, NRMat<double>& v);
// x = V·diag(1/w)·Uᵀ·b, a zero singular value contributing nothing: the least-squares
// solution of a·x = b with the decomposition svdcmp gave.
void svbksb(const NRMat<double>& u, const NRVec<double>& w, const NRMat<double>& v, const NRVec<double>& b,
            NRVec<double>& x);

// Householder QR of a tall system: a (m × n, m > n) becomes the n × n triangle R and b the
// first n entries of Qᵀb. The least-squares problem keeps its solutions and singular values,
// so svdcmp and svbksb then work on n rows instead of m. A matrix that is not tall stays.
void qrreduce(NRMat<double>& a, NRVec<double>& b);

// The singular values of a alone (no U, no V), largest first.
void svdvalues(const NRMat<double>& a, NRVec<double>& w);
// x with r·x = b for an upper triangle r without a zero on its diagonal (as qrreduce leaves
// a matrix of full rank): the one least-squares solution, by back-substitution.
void rsolve(const NRMat<double>& r, const NRVec<double>& b, NRVec<double>& x);

// Sets every singular value below cut × the largest to 0.
void ZeroSmallSingularValues(NRVec<double>& w, double cut);

} // namespace NR

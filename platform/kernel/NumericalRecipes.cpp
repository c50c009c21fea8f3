/*
 * Solves least-squares problems on top of Eigen's decompositions. A tall system can first be
 * shrunk by qrreduce; svdcmp then factors the matrix in place, ZeroSmallSingularValues can drop
 * the weak directions, and svbksb solves with the rest. When the reduced triangle has full rank,
 * rsolve solves it directly without an SVD.
 */
#include "platform/kernel/NumericalRecipes.h"

#include <Eigen/QR>
#include <Eigen/SVD>

#include <algorithm>
#include <cmath>
#include <string>

namespace NR {

namespace {

// The matrix for Eigen; a value that is not finite raises.
Eigen::MatrixXd FiniteMatrix(const NRMat<double>& a, const char* routine)
{
    Eigen::MatrixXd matrix(a.nrows(), a.ncols());
    for (int r = 0; r < a.nrows(); ++r)
        for (int c = 0; c < a.ncols(); ++c) {
            if (!std::isfinite(a[r][c])) throw NRException(std::string(routine) + ": a value that is not finite");
            matrix(r, c) = a[r][c];
        }
    return matrix;
}

} // namespace

void svdcmp(NRMat<double>& a, NRVec<double>& w, NRMat<double>& v)
{
    const int m = a.nrows(), n = a.ncols();
    Eigen::BDCSVD<Eigen::MatrixXd> svd(FiniteMatrix(a, "svdcmp"), Eigen::ComputeThinU | Eigen::ComputeThinV);
    if (svd.info() != Eigen::Success) throw NRException("svdcmp: no convergence");
    const Eigen::MatrixXd& u = svd.matrixU();
    const Eigen::MatrixXd& vv = svd.matrixV();
    const auto& values = svd.singularValues();
    const int k = int(values.size()); // min(m, n): a wide matrix leaves the last values at 0
    w.assign(n, 0.0);
    v = NRMat<double>(n, n, 0.0);
    // The thin U has only k columns, so for a 2 × 3 matrix column 2 of a is filled with zeros,
    // matching w[2] = 0.
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < n; ++c) a[r][c] = c < k ? u(r, c) : 0.0;
    for (int c = 0; c < k; ++c) {
        if (!std::isfinite(values(c))) throw NRException("svdcmp: no convergence");
        w[c] = values(c);
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < k; ++c) v[r][c] = vv(r, c);
}

void svbksb(const NRMat<double>& u, const NRVec<double>& w, const NRMat<double>& v, const NRVec<double>& b,
            NRVec<double>& x)
{
    const int m = u.nrows(), n = u.ncols();
    NRVec<double> t(n, 0.0);
    for (int j = 0; j < n; ++j) {
        // Skipping leaves t[j] at 0 instead of dividing by zero, which picks the shortest of the
        // least-squares solutions.
        if (w[j] == 0.0) continue;
        double s = 0;
        for (int i = 0; i < m; ++i) s += u[i][j] * b[i];
        t[j] = s / w[j];
    }
    x.assign(n, 0.0);
    for (int j = 0; j < n; ++j) {
        double s = 0;
        for (int k = 0; k < n; ++k) s += v[j][k] * t[k];
        x[j] = s;
    }
}

void qrreduce(NRMat<double>& a, NRVec<double>& b)
{
    const int m = a.nrows(), n = a.ncols();
    if (m <= n) return;
    Eigen::VectorXd rhs(m);
    for (int r = 0; r < m; ++r) rhs(r) = b[size_t(r)];
    const Eigen::HouseholderQR<Eigen::MatrixXd> qr(FiniteMatrix(a, "qrreduce"));
    // Applies the reflections of Qᵀ one after another, so the m × m matrix Q is never formed.
    rhs.applyOnTheLeft(qr.householderQ().adjoint());
    a = NRMat<double>(n, n, 0.0);
    // Eigen keeps the reflection vectors below the diagonal of matrixQR, so only the upper
    // triangle is copied.
    for (int r = 0; r < n; ++r)
        for (int c = r; c < n; ++c) a[r][c] = qr.matrixQR()(r, c);
    b.assign(rhs.data(), rhs.data() + n);
}

void svdvalues(const NRMat<double>& a, NRVec<double>& w)
{
    Eigen::BDCSVD<Eigen::MatrixXd> svd(FiniteMatrix(a, "svdvalues"));
    if (svd.info() != Eigen::Success) throw NRException("svdvalues: no convergence");
    // A wide matrix gives min(m, n) values here, without the zeros svdcmp pads w with.
    w.assign(svd.singularValues().data(), svd.singularValues().data() + svd.singularValues().size());
    for (double value : w)
        if (!std::isfinite(value)) throw NRException("svdvalues: no convergence");
}

void rsolve(const NRMat<double>& r, const NRVec<double>& b, NRVec<double>& x)
{
    const int n = r.ncols();
    x.assign(size_t(n), 0.0);
    // Runs upwards because each x[i] needs the entries after it. For rows (2 1 | 5) and (0 3 | 9),
    // x[1] = 3, then x[0] = (5 - 3) / 2 = 1.
    for (int i = n - 1; i >= 0; --i) {
        double s = b[size_t(i)];
        for (int k = i + 1; k < n; ++k) s -= r[i][k] * x[size_t(k)];
        x[size_t(i)] = s / r[i][i];
    }
}

void ZeroSmallSingularValues(NRVec<double>& w, double cut)
{
    double largest = 0;
    for (double value : w) largest = std::max(largest, value);
    // With w = 10, 1, 0.001 and a cut of 0.001 the bound is 0.01, so only the last value becomes
    // 0.
    for (double& value : w)
        if (value < cut * largest) value = 0.0;
}

} // namespace NR

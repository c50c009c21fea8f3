#include "platform/kernel/NumericalRecipes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The least-squares solution through the singular value decomposition, with the tall system
// first shrunk by QR when asked; w receives the singular values.
NR::NRVec<double> Solve(NR::NRMat<double> a, NR::NRVec<double> b, bool reduce, NR::NRVec<double>& w)
{
    if (reduce) NR::qrreduce(a, b);
    NR::NRVec<double> x;
    NR::NRMat<double> v;
    NR::svdcmp(a, w, v);
    NR::ZeroSmallSingularValues(w, 1e-13);
    NR::svbksb(a, w, v, b, x);
    return x;
}

} // namespace

TEST(NumericalRecipes, SolvesAnOverdeterminedSystemInTheLeastSquaresSenseWithOrWithoutQrFirst)
{
    // y = 2 + 3x measured at four points with noise of ±0.1 that cancels in the fit.
    const double xs[] = {0, 1, 2, 3}, noise[] = {0.1, -0.1, -0.1, 0.1};
    NR::NRMat<double> a(4, 2);
    NR::NRVec<double> b(4);
    for (int i = 0; i < 4; ++i) {
        a[i][0] = 1;
        a[i][1] = xs[i];
        b[i] = 2 + 3 * xs[i] + noise[i];
    }
    NR::NRVec<double> plainValues, reducedValues;
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        const NR::NRVec<double> x = Solve(a, b, reduce, reduce ? reducedValues : plainValues);
        ASSERT_EQ(x.size(), 2u);
        EXPECT_NEAR(x[0], 2.0, 1e-9);
        EXPECT_NEAR(x[1], 3.0, 1e-9);
    }
    // R keeps the singular values of the whole matrix, which svdvalues gives alone, and
    // back-substitution in R gives the same solution.
    ASSERT_EQ(reducedValues.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(reducedValues[i], plainValues[i], 1e-12);
    NR::NRVec<double> alone, x;
    NR::svdvalues(a, alone);
    ASSERT_EQ(alone.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(alone[i], plainValues[i], 1e-12);
    NR::qrreduce(a, b);
    NR::rsolve(a, b, x);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(x[0], 2.0, 1e-9);
    EXPECT_NEAR(x[1], 3.0, 1e-9);
}

TEST(NumericalRecipes, ARankDeficientSystemGivesTheShortestSolutionAndBadValuesRaise)
{
    // Two equal columns: x0 + x1 = 2 has the shortest solution (1, 1) once the zero singular
    // value is cut, also after QR.
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        NR::NRVec<double> w;
        const NR::NRVec<double> x = Solve(NR::NRMat<double>(3, 2, 1.0), NR::NRVec<double>(3, 2.0), reduce, w);
        EXPECT_EQ(w[1], 0.0);
        EXPECT_NEAR(x[0], 1.0, 1e-12);
        EXPECT_NEAR(x[1], 1.0, 1e-12);
    }

    NR::NRMat<double> bad(3, 2, 1.0);
    bad[1][1] = std::numeric_limits<double>::quiet_NaN();
    NR::NRVec<double> w, b(3, 1.0);
    NR::NRMat<double> v;
    EXPECT_THROW(NR::qrreduce(bad, b), NR::NRException);
    EXPECT_THROW(NR::svdvalues(bad, w), NR::NRException);
    EXPECT_THROW(NR::svdcmp(bad, w, v), NR::NRException);
}

#include "platform/kernel/NumericalRecipes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(NumericalRecipes, SolvesAnOverdeterminedSystemInTheLeastSquaresSense)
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
    NR::NRVec<double> w, x;
    NR::NRMat<double> v;
    NR::svdcmp(a, w, v);
    NR::ZeroSmallSingularValues(w, 1e-13);
    NR::svbksb(a, w, v, b, x);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(x[0], 2.0, 1e-9);
    EXPECT_NEAR(x[1], 3.0, 1e-9);
}

TEST(NumericalRecipes, ARankDeficientSystemGivesTheShortestSolutionAndBadValuesRaise)
{
    // Two equal columns: x0 + x1 = 2 has the shortest solution (1, 1) once the zero singular
    // value is cut.
    NR::NRMat<double> a(3, 2, 1.0);
    NR::NRVec<double> b(3, 2.0), w, x;
    NR::NRMat<double> v;
    NR::svdcmp(a, w, v);
    NR::ZeroSmallSingularValues(w, 1e-13);
    EXPECT_EQ(w[1], 0.0);
    NR::svbksb(a, w, v, b, x);
    EXPECT_NEAR(x[0], 1.0, 1e-12);
    EXPECT_NEAR(x[1], 1.0, 1e-12);

    NR::NRMat<double> bad(2, 2, 1.0);
    bad[1][1] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(NR::svdcmp(bad, w, v), NR::NRException);
}

#pragma once
// A fixture for parameterised tests of kernels with versions chosen at run time: each test runs
// on the versions the processor picks and again on the plain ones (plainKernelsOnly), where the
// processor would pick wider ones. Derive a fixture per suite and instantiate it with
// ::testing::Values(false, true) and KernelVersionName.
#include "platform/raster/TargetClones.h"

#include <gtest/gtest.h>

#include <string>

class OnEachKernelVersion : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam() && !RunsX86_64V4() && !RunsX86_64V3())
            GTEST_SKIP() << "the processor takes the plain versions already";
        plainKernelsOnly = GetParam();
    }
    void TearDown() override { plainKernelsOnly = false; }
};

inline std::string KernelVersionName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "Plain" : "Chosen";
}

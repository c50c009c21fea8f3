/*
 * Checks that ParlaneRunOps runs as many ops as it is asked for and that ParlaneRowBandOf splits a
 * picture without gaps or overlaps. A lambda builds the Record for an op index, the task's run
 * casts the base data back to Record, and results land in a counter or row vector local to the
 * test. Those locals are read straight after ParlaneRunOps, so the tests rely on it returning only
 * when the ops have finished.
 */
#include "platform/parlane/Parlane.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

struct Record : Parlane_basedata {
    using Parlane_basedata::Parlane_basedata;
    std::atomic<int>* counter = nullptr;
    std::vector<int>* rows = nullptr;
    int height = 0;
};

class CountTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        auto* r = static_cast<Record*>(data);
        r->counter->fetch_add(1);
    }
};

class BandTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        auto* r = static_cast<Record*>(data);
        ParlaneRowBand band = ParlaneRowBandOf(*r, r->height);
        // The increment is not atomic, so it relies on no two bands sharing a row; a shared row
        // would also miss the expected count of 1.
        for (int y = band.top; y < band.bottom; ++y) ++(*r->rows)[y];
    }
};

} // namespace

TEST(Parlane, AThousandOpsRunningAtOnceCountExactly)
{
    static Parlane_graph_params params(Parlane_global_pools::static_pool(), -1, -1, false);
    static CountTask task;
    std::atomic<int> counter{0};
    int n = params.optimumthreads(-1, -1);
    EXPECT_GE(n, 1);
    ParlaneRunOps(params, task, 1000, [&](int i) {
        auto* r = new Record(i, n);
        r->counter = &counter;
        return r;
    });
    EXPECT_EQ(counter.load(), 1000);
}

TEST(Parlane, TheRowBandsOfNOpsCoverThePictureOnceTheLastToTheBottom)
{
    static BandTask task;
    Parlane_graph_params params(Parlane_global_pools::static_pool(), 64, 64, false);
    struct Case {
        int height, ops;
    };
    // Five ops on two rows force some empty bands, and 100 rows among three ops leave a remainder
    // to hand out.
    for (Case c : {Case{100, 3}, Case{7, 3}, Case{2, 5}, Case{1000, 8}, Case{64, 1}}) {
        std::vector<int> rows(c.height, 0);
        ParlaneRunOps(params, task, c.ops, [&](int i) {
            auto* r = new Record(i, c.ops);
            r->rows = &rows;
            r->height = c.height;
            return r;
        });
        for (int y = 0; y < c.height; ++y) EXPECT_EQ(rows[y], 1) << c.height << " rows, " << c.ops << " ops, row " << y;
        ParlaneRowBand last = ParlaneRowBandOf(c.ops - 1, c.ops, c.height);
        EXPECT_EQ(last.bottom, c.height);
        EXPECT_EQ(ParlaneRowBandOf(1, 3, 100).top, 33);
    }
    // A tiled pass never asks for more ops than the picture has rows of tiles.
    EXPECT_EQ(params.optimumthreads(5000, 64), 1);
}

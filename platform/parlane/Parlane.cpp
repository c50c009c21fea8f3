/*
 * Runs the ops of a task graph in parallel on oneTBB and splits a picture's rows among them.
 * Callers fill a graph with threads, ops and data records, then execute it; executing starts each
 * op as its own task and waits for them all. The graph owns the records, so they live until it is
 * destroyed.
 */
#include "platform/parlane/Parlane.h"

#include <oneapi/tbb/info.h>
#include <oneapi/tbb/task_group.h>

#include <algorithm>

int Parlane_pool::Concurrency() const
{
    return std::max(1, oneapi::tbb::info::default_concurrency());
}

Parlane_pool& Parlane_global_pools::static_pool()
{
    static Parlane_pool pool;
    return pool;
}

Parlane_graph_params::Parlane_graph_params(Parlane_pool& pool, int, int tileHeight, bool)
    : m_pool(&pool), m_tileHeight(tileHeight)
{
}

int Parlane_graph_params::optimumthreads(int, int height) const
{
    int n = m_pool->Concurrency();
    // Rounds up: height 130 with tiles of 64 gives 3 ops at most. Untiled passes give -1 and skip
    // this limit.
    if (m_tileHeight > 0 && height > 0) n = std::min(n, (height + m_tileHeight - 1) / m_tileHeight);
    return std::max(1, n);
}

void Parlane_graphthread::addthreadop(int, Parlane_basetask* task, Parlane_basedata* data, Parlane_section*)
{
    m_ops.push_back({task, data});
}

Parlane_taskgraph::Parlane_taskgraph(Parlane_pool& pool, const Parlane_graph_params&) : m_pool(&pool) {}

Parlane_taskgraph::~Parlane_taskgraph() = default;

Parlane_graphthread* Parlane_taskgraph::addthread()
{
    m_threads.push_back(std::make_unique<Parlane_graphthread>());
    return m_threads.back().get();
}

void Parlane_taskgraph::addgraphdata(Parlane_basedata* data)
{
    m_data.emplace_back(data);
}

void Parlane_taskgraph::addgraphtask(Parlane_basetask* task)
{
    sectionfromtask(task);
}

Parlane_section* Parlane_taskgraph::sectionfromtask(Parlane_basetask* task)
{
    for (auto& [known, section] : m_sections)
        if (known == task) return section.get();
    // The section is allocated separately, so its address holds when the vector grows.
    m_sections.emplace_back(task, std::make_unique<Parlane_section>());
    return m_sections.back().second.get();
}

int Parlane_taskgraph::executegraph(const Parlane_policy&)
{
    oneapi::tbb::task_group group;
    for (auto& thread : m_threads)
        for (const auto& op : thread->m_ops) group.run([op] { op.task->run(op.data); });
    group.wait();
    return 0;
}

ParlaneRowBand ParlaneRowBandOf(int index, int count, int height)
{
    // Height 10 for 4 ops gives 2 rows each, and the last op takes rows 6 to 9. With fewer rows
    // than ops, the last op takes them all.
    int rows = count > 0 ? height / count : height;
    int top = rows * index;
    return {top, index == count - 1 ? height : top + rows};
}

ParlaneRowBand ParlaneRowBandOf(const Parlane_basedata& data, int height)
{
    return ParlaneRowBandOf(data.m_index, data.m_count, height);
}

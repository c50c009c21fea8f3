#pragma once
// Parlane: the scheduling library's task graphs. A pass adds one graph thread per op, each
// holding one op (a task object and a data record that starts with the op's index and the op
// count), and executegraph runs them all at once on the process's pool, returning when every
// op has finished. The graph owns the data records; task objects are statics of their kind.
#include <memory>
#include <mutex>
#include <vector>

class Parlane_pool {
public:
    // How many ops the pool runs at once.
    int Concurrency() const;
};

struct Parlane_global_pools {
    static Parlane_pool& static_pool();
};

// How a graph runs its ops; one policy today: all at once.
struct Parlane_policy {};

class Parlane_graph_params {
public:
    // Tile width and height: (64, 64) for passes over a picture, (−1, −1) for passes that are
    // not tiled.
    Parlane_graph_params(Parlane_pool& pool, int tileWidth, int tileHeight, bool);

    // The op count for a picture of that size, or for an untiled pass with (−1, −1): the
    // pool's concurrency, never more than the picture has rows of tiles, at least 1.
    int optimumthreads(int width, int height) const;
    Parlane_pool& pool() const { return *m_pool; }
    const Parlane_policy& policy() const { return m_policy; }

private:
    Parlane_pool* m_pool;
    int m_tileHeight;
    Parlane_policy m_policy;
};

// The head of every op's data record.
struct Parlane_basedata {
    Parlane_basedata(int index, int count) : m_index(index), m_count(count) {}
    virtual ~Parlane_basedata() = default;
    int m_index;
    int m_count;
};

class Parlane_basetask {
public:
    virtual ~Parlane_basetask() = default;
    // Runs one op on its data record.
    virtual void run(Parlane_basedata* data) = 0;
};

// A lock a task may take around work its ops share.
using Parlane_section = std::mutex;

class Parlane_graphthread {
public:
    void addthreadop(int kind, Parlane_basetask* task, Parlane_basedata* data, Parlane_section* section);

private:
    friend class Parlane_taskgraph;
    struct Op {
        Parlane_basetask* task;
        Parlane_basedata* data;
    };
    std::vector<Op> m_ops;
};

class Parlane_taskgraph {
public:
    Parlane_taskgraph(Parlane_pool& pool, const Parlane_graph_params& params);
    ~Parlane_taskgraph();
    Parlane_taskgraph(const Parlane_taskgraph&) = delete;
    Parlane_taskgraph& operator=(const Parlane_taskgraph&) = delete;

    Parlane_graphthread* addthread();
    void addgraphdata(Parlane_basedata* data);
    void addgraphtask(Parlane_basetask* task);
    Parlane_section* sectionfromtask(Parlane_basetask* task);
    // Runs every op of every graph thread at once; returns when all have finished.
    int executegraph(const Parlane_policy& policy);

private:
    Parlane_pool* m_pool;
    std::vector<std::unique_ptr<Parlane_graphthread>> m_threads;
    std::vector<std::unique_ptr<Parlane_basedata>> m_data;
    std::vector<std::pair<Parlane_basetask*, std::unique_ptr<Parlane_section>>> m_sections;
};

// The rows op `index` of `count` covers in a picture of `height` rows: ⌊height / count⌋ rows
// from index × ⌊height / count⌋, the last op on to the bottom.
struct ParlaneRowBand {
    int top;
    int bottom;
};
ParlaneRowBand ParlaneRowBandOf(int index, int count, int height);
ParlaneRowBand ParlaneRowBandOf(const Parlane_basedata& data, int height);

// One op per graph thread, count of them, each with the data record make(i) gives (it must
// start with i and `recordCount`); runs the graph and returns when all are done.
template <class Make>
void ParlaneRunOps(const Parlane_graph_params& params, Parlane_basetask& task, int count, Make make)
{
    Parlane_taskgraph graph(params.pool(), params);
    graph.addgraphtask(&task);
    Parlane_section* section = graph.sectionfromtask(&task);
    for (int i = 0; i < count; ++i) {
        Parlane_basedata* data = make(i);
        graph.addgraphdata(data);
        graph.addthread()->addthreadop(0, &task, data, section);
    }
    graph.executegraph(params.policy());
}

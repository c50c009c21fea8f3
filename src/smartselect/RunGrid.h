#pragma once
// RunGrid: one value for each pixel covered by the label-0 runs of a trimap, and a fixed
// default everywhere else, so memory follows the band rather than the picture. Each row keeps
// its runs ordered by start; the values of all runs lie in one shared array, run after run in
// raster order, so walking a run touches consecutive memory. A grid is built once and only its
// values change; once filled by one thread, any number may read it without a lock.
#include "src/smartselect/Trimap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class T>
class RunGrid {
public:
    struct Run {
        std::int32_t start = 0;
        std::int32_t length = 0;
        std::size_t offset = 0; // of the run's first value in the shared storage
    };

    // Covers the label-0 runs of the trimap (an empty row is one such run over the whole row).
    RunGrid(const Trimap& runs, T defaultValue)
        : m_width(runs.GetWidth()), m_height(runs.GetHeight()), m_default(defaultValue),
          m_rows(std::size_t(std::max(0, m_height)))
    {
        std::size_t total = 0;
        for (int y = 0, x = 0, end = 0; runs.NextUnknownRun(&y, &x, &end); x = end) {
            m_rows[std::size_t(y)].push_back({x, end - x, total});
            total += std::size_t(end - x);
        }
        m_values.assign(total, defaultValue);
    }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const T& GetDefault() const { return m_default; }

    // The value at (x, y), or the default where no run covers the position.
    T Get(int x, int y) const
    {
        const T* value = Find(x, y);
        return value ? *value : m_default;
    }
    // Stores the value where a run covers (x, y); elsewhere nothing happens.
    void Set(int x, int y, T value)
    {
        if (T* at = const_cast<T*>(Find(x, y))) *at = value;
    }

    // Calls f(y, run, values) for every run in raster order, values pointing at its first value.
    template <class F>
    void ForEachRun(F&& f)
    {
        for (int y = 0; y < m_height; ++y)
            for (const Run& run : m_rows[std::size_t(y)]) f(y, run, m_values.data() + run.offset);
    }
    template <class F>
    void ForEachRun(F&& f) const
    {
        for (int y = 0; y < m_height; ++y)
            for (const Run& run : m_rows[std::size_t(y)]) f(y, run, m_values.data() + run.offset);
    }

private:
    const T* Find(int x, int y) const
    {
        if (x < 0 || x >= m_width || y < 0 || y >= m_height) return nullptr;
        const std::vector<Run>& row = m_rows[std::size_t(y)];
        // The run with the largest start not greater than x.
        auto after = std::upper_bound(row.begin(), row.end(), x, [](int at, const Run& r) { return at < r.start; });
        if (after == row.begin()) return nullptr;
        const Run& run = *std::prev(after);
        return x < run.start + run.length ? m_values.data() + run.offset + std::size_t(x - run.start) : nullptr;
    }

    int m_width = 0;
    int m_height = 0;
    T m_default{};
    std::vector<std::vector<Run>> m_rows;
    std::vector<T> m_values;
};

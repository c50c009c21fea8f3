// The recent-files history ("recent.dat") as start-up reads it: an unreadable or damaged file
// leaves the history empty. What it read writes back to a file that reads to the same items.
#include "fuzz/FuzzSupport.h"
#include "src/app/recentfiles/History.h"

namespace {

bool SameItems(const CHistory& a, const CHistory& b)
{
    return std::equal(a.GetItems().begin(), a.GetItems().end(), b.GetItems().begin(), b.GetItems().end(),
                      [](const auto& x, const auto& y) { return x->m_path == y->m_path && x->m_time == y->m_time; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const std::filesystem::path file = Fuzz::InputFile("recent.dat", {data, size});
    CHistory history(file, 16);
    history.ReadList();
    if (history.IsEmpty()) return 0;
    Fuzz::Check(history.WriteList(), "a history that was read is written");
    CHistory again(file, 16);
    again.ReadList();
    Fuzz::Check(SameItems(history, again), "a written history reads to the same items");
    return 0;
}

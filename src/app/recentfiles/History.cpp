/*
 * Keeps the dated list of files in memory with new entries put at the front, and stores it as one
 * archive file. Add, Erase and RemovePath change the list and then rewrite the whole file;
 * AddWithTime and SortByTime change memory only, so their callers must call WriteList to keep the
 * result. Paths are compared without regard to case throughout. Times are 64-bit tick counts, and
 * the day an item belongs to is worked out in local time through the replaceable clock.
 */
#include "src/app/recentfiles/History.h"

#include "platform/afx/Archive.h"
#include "platform/common/OCReplacementFile.h"
#include "platform/schema/OCFF.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

IMPLEMENT_SERIAL(CHistoryItem, CObject, VERSIONABLE_SCHEMA | 10)

namespace {

// Passed through the archive inside each item's own data, separate from the 10 in the class
// declaration above.
constexpr int kItemSchema = 1;
// Seconds from 1601-01-01 to 1970-01-01, and the items' ticks per second.
constexpr std::uint64_t kEpochDifference = 11644473600ULL;
constexpr std::uint64_t kTicksPerSecond = 10000000ULL;
// Every stored item takes at least its class tag and schema word.
constexpr ULONGLONG kSmallestItem = 4;

bool SamePath(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

bool IsTemporaryFile(const std::string& path)
{
    // The size test comes first because size() - 3 would wrap around for a shorter path. Case is
    // ignored, so a.TMP counts as well.
    return path.size() >= 3 && QString::fromStdString(path.substr(path.size() - 3)).toLower() == "tmp";
}

} // namespace

void CHistoryItem::Serialize(CArchive& ar)
{
    int schema = kItemSchema;
    OCFF::SerializeSchema(ar, schema);
    Kernel::CRefCount::Serialize(ar);
    if (ar.IsStoring()) {
        // The time goes out as two 32-bit halves, low half first: 0x100000002 is stored as 2, then
        // 1. Loading must read in the same order, and it widens high before the shift so that no
        // bits are lost.
        ar << m_path << DWORD(m_time & 0xFFFFFFFF) << DWORD(m_time >> 32);
    } else {
        DWORD low = 0, high = 0;
        ar >> m_path >> low >> high;
        m_time = std::uint64_t(high) << 32 | low;
    }
}

CHistory::CHistory(std::filesystem::path file, int maxEntries) : CRecentFileList(maxEntries, 30), m_file(std::move(file))
{
}

std::uint64_t CHistory::SystemTime()
{
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    // One microsecond is ten ticks. One second after the start of 1970 gives (11644473600 + 1) *
    // 10000000 = 116444736010000000.
    return (kEpochDifference * kTicksPerSecond) +
           std::uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(since1970).count()) * 10;
}

std::uint64_t CHistory::StartOfLocalDay(std::uint64_t time)
{
    const std::time_t seconds = std::time_t(time / kTicksPerSecond - kEpochDifference);
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // Lets mktime find out whether summer time holds at midnight. Keeping the flag of the original
    // time would shift the result by an hour on a day when the clocks change.
    local.tm_isdst = -1;
    const std::time_t midnight = mktime(&local); // local midnight, as a UTC instant
    return (std::uint64_t(midnight) + kEpochDifference) * kTicksPerSecond;
}

void CHistory::Add(const std::string& path)
{
    // AddWithTime makes the same test; this one also spares the file a needless rewrite.
    if (IsTemporaryFile(path)) return;
    AddWithTime(path, m_clock());
    WriteList();
}

void CHistory::AddWithTime(const std::string& path, std::uint64_t time)
{
    if (IsTemporaryFile(path)) return;
    if (path.empty()) throw CFileException(CFileException::badPath);
    const std::uint64_t today = StartOfLocalDay(m_clock());
    // The day is taken from the clock, not from the time passed in. With a path stored yesterday
    // at 18:00 and today at 9:00, adding it at 10:00 drops the 9:00 item, keeps yesterday's and
    // puts the new one first.
    auto sameDay = std::find_if(m_items.begin(), m_items.end(), [&](const Kernel::CPtr<CHistoryItem>& item) {
        return item->m_time > today && SamePath(item->m_path, path);
    });
    if (sameDay != m_items.end()) m_items.erase(sameDay);
    m_items.insert(m_items.begin(), Kernel::CPtr<CHistoryItem>(new CHistoryItem(path, time)));
}

void CHistory::Erase(int index)
{
    if (index < 0 || index >= GetSize()) return;
    m_items.erase(m_items.begin() + index);
    WriteList();
}

void CHistory::Remove(int index) { Erase(index); }

void CHistory::RemovePath(const std::string& path)
{
    std::erase_if(m_items, [&](const Kernel::CPtr<CHistoryItem>& item) { return SamePath(item->m_path, path); });
    WriteList();
}

void CHistory::SortByTime()
{
    // Newest first; the stable sort leaves items with equal times in their present order.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const auto& a, const auto& b) { return a->m_time > b->m_time; });
}

CHistoryItem* CHistory::GetUniqueItem(int index) const
{
    Items unique;
    CopyUniqueItems(unique);
    // The local list holds further references to the same items, so the result still belongs to
    // the history and is valid only as long as the history keeps that item.
    return index >= 0 && index < int(unique.size()) ? unique[std::size_t(index)].get() : nullptr;
}

void CHistory::CopyUniqueItems(Items& target) const
{
    target.clear();
    for (const Kernel::CPtr<CHistoryItem>& item : m_items) {
        // The first occurrence wins, which is the latest use of the path while the list is ordered
        // newest first.
        bool known = std::any_of(target.begin(), target.end(),
                                 [&](const auto& kept) { return SamePath(kept->m_path, item->m_path); });
        if (!known) target.push_back(item);
    }
}

void CHistory::SetMaxEntries(int count)
{
    m_maxEntries = std::max(0, count);
    if (m_items.size() <= std::size_t(m_maxEntries)) return;
    // Cuts from the back. The limit counts items, so one path kept on three days uses up three
    // places.
    m_items.resize(std::size_t(m_maxEntries));
    WriteList();
}

void CHistory::ReadList()
{
    m_items.clear();
    std::ifstream in(m_file, std::ios::binary);
    if (!in) return;
    std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        CMemFile file(std::move(bytes));
        CArchive ar(&file, CArchive::load);
        LONG count = 0;
        ar >> count;
        if (count < 0) throw CArchiveException(CArchiveException::badIndex);
        // Asks for 4 bytes per announced item, 4000 for a count of 1000, before reserve sizes
        // memory from a number read out of the file.
        ar.EnsureAvailable(ULONGLONG(count), kSmallestItem);
        Items items;
        items.reserve(std::size_t(count));
        for (LONG i = 0; i < count; ++i) {
            CObject* object = ar.ReadOwnedObject(CHistoryItem::GetThisClass());
            auto* item = DynamicDowncast<CHistoryItem>(object);
            if (!item) {
                // The object read belongs to this function until a smart pointer takes it, so one
                // of another class has to be deleted before the throw.
                delete object;
                throw CArchiveException(CArchiveException::badClass);
            }
            items.emplace_back(item);
        }
        // The list is replaced only after every item was read, so a file that breaks off halfway
        // leaves no partial history.
        m_items = std::move(items);
    } catch (...) {
        m_items.clear();
    }
}

bool CHistory::WriteList() const
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << LONG(m_items.size());
        for (const Kernel::CPtr<CHistoryItem>& item : m_items) ar.WriteObject(item.get());
        ar.Close();
    }
    std::error_code error;
    std::filesystem::create_directories(m_file.parent_path(), error);
    OCReplacementFile replacement(m_file);
    const std::vector<BYTE>& data = file.Data();
    // The chain stops at the first failure, so Commit is reached only after a complete write.
    return replacement.IsOpen() &&
           replacement.Write(std::string_view(reinterpret_cast<const char*>(data.data()), data.size())) &&
           replacement.Commit();
}

std::string RecentFileCaption(const std::string& name, int number)
{
    std::string shown;
    // A single '&' in a menu text marks the mnemonic, so those of the name are doubled: A&B.png as
    // entry 10 becomes "1&0 A&&B.png".
    for (char c : name) shown += c == '&' ? std::string("&&") : std::string(1, c);
    const std::string digits = std::to_string(number);
    const std::string prefix = number < 10 ? "&" + digits : number == 10 ? "1&0" : digits;
    return prefix + " " + shown;
}

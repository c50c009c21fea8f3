#pragma once
// CHistory: the dated history of opened and saved files behind the File menu's recent files,
// kept in the user file "recent.dat". A path is kept once per day: adding it again on the
// same day moves it to the front, on a later day adds a new item before the older one. The
// menu shows each path once; the history itself is not limited.
#include "platform/afx/Object.h"
#include "platform/kernel/RefCount.h"
#include "platform/ui/core/RecentFileList.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CHistoryItem : public CObject, public Kernel::CRefCount {
    DECLARE_SERIAL(CHistoryItem)

public:
    CHistoryItem() = default;
    CHistoryItem(std::string path, std::uint64_t time) : m_path(std::move(path)), m_time(time) {}
    void Serialize(CArchive& ar) override;

    std::string m_path;
    std::uint64_t m_time = 0; // 100-nanosecond intervals since 1601-01-01, UTC
};

class CHistory : public CRecentFileList {
public:
    using Items = std::vector<Kernel::CPtr<CHistoryItem>>;
    // The current time, in the items' unit.
    using Clock = std::function<std::uint64_t()>;

    // file: where the history is kept; maxEntries: how many paths the menu shows.
    CHistory(std::filesystem::path file, int maxEntries);

    int GetSize() const override { return int(m_items.size()); }
    const std::string& operator[](int index) const override { return m_items.at(std::size_t(index))->m_path; }

    void Remove(int index) override;
    // Adds the path at the current time and rewrites the file; temporary files are not kept.
    void Add(const std::string& path) override;
    // Adds without writing; an empty path throws the framework's file exception.
    virtual void AddWithTime(const std::string& path, std::uint64_t time);
    virtual void Erase(int index);
    // Removes every item of the path (all days) and rewrites the file.
    virtual void RemovePath(const std::string& path);
    virtual void SortByTime();
    virtual bool IsEmpty() const { return m_items.empty(); }

    // The index-th path counting each path once (first occurrence), null outside.
    CHistoryItem* GetUniqueItem(int index) const;
    void CopyUniqueItems(Items& target) const;
    // Keeps at most count items and rewrites the file when items were dropped.
    void SetMaxEntries(int count);
    const Items& GetItems() const { return m_items; }

    // An unreadable, damaged or implausible file leaves the history empty.
    void ReadList();
    // Replaces the file atomically; false when it could not be written.
    bool WriteList() const;

    void SetClock(Clock clock) { m_clock = std::move(clock); }
    static std::uint64_t SystemTime();
    // The start of the local day that time lies in, in the items' unit.
    static std::uint64_t StartOfLocalDay(std::uint64_t time);

private:
    std::filesystem::path m_file;
    Items m_items;
    Clock m_clock = &CHistory::SystemTime;
};

// The menu caption of recent entry number (from 1): "&1 " to "&9 ", "1&0 ", then "11 " and
// up without a mnemonic; an '&' of the name shows as itself.
std::string RecentFileCaption(const std::string& name, int number);

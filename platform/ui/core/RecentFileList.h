#pragma once
// CRecentFileList: the framework's list of recently used files, newest first, with the
// names that menus show for them. The program's history list derives from it.
#include <string>
#include <string_view>
#include <vector>

class CRecentFileList {
public:
    // maxEntries: how many files the list keeps; maxDisplayLength: the longest name a menu
    // shows before the folders in the middle are abbreviated.
    CRecentFileList(int maxEntries, int maxDisplayLength);
    virtual ~CRecentFileList() = default;

    virtual int GetSize() const { return int(m_names.size()); }
    virtual const std::string& operator[](int index) const { return m_names.at(std::size_t(index)); }

    // Puts a path first; an equal path further down is dropped, and the oldest entry when the
    // list is full.
    virtual void Add(const std::string& path);
    virtual void Remove(int index);

    // The name shown for an entry: the file name alone when it lies directly in curDir (a
    // folder with its trailing '/'), else the path with middle folders replaced by "..." when
    // it is longer than the display length (never shorter than the file name when atLeastName
    // is set). False for an index outside the list.
    virtual bool GetDisplayName(std::string& name, int index, std::string_view curDir, bool atLeastName) const;

    int m_nMaxDisplayLength;

protected:
    int m_maxEntries;

private:
    std::vector<std::string> m_names;
};

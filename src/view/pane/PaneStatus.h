#pragma once
// The pane's status texts: a stack whose bottom is the empty base text and whose top is the
// text shown; entries are named by ids and may be popped in any order. CPaneStatusText is one
// entry that lives as long as the object.
#include <map>
#include <string>
#include <vector>

class CActiveBitmapPane;

class CPaneStatusStack {
public:
    // Pushes a text on top and answers its id, the smallest one not in use.
    int Push(const std::string& text);
    // Changes an entry's text. Unknown ids are an invalid-argument error.
    void Update(int id, const std::string& text);
    // Takes an entry out; the entries above it move down one place.
    void Pop(int id);
    // The text shown: the top entry's, or the empty base text.
    const std::string& GetShownText() const { return m_texts[size_t(m_top)]; }
    int GetTop() const { return m_top; }

private:
    int IndexOf(int id) const;

    std::map<int, int> m_ids;
    std::vector<std::string> m_texts{std::string()};
    int m_top = 0;
};

class CPaneStatusText {
public:
    CPaneStatusText(CActiveBitmapPane& pane, const std::string& text);
    ~CPaneStatusText();
    CPaneStatusText(const CPaneStatusText&) = delete;
    CPaneStatusText& operator=(const CPaneStatusText&) = delete;

    // Nothing happens when the text is the one held (compared exactly).
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_text; }
    int GetId() const { return m_id; }

private:
    int m_id;
    CActiveBitmapPane& m_pane;
    std::string m_text;
};

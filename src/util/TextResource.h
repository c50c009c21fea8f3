#pragma once
// A text loaded once on first use: from the string table, or from a raw text resource
// (Windows-1252 bytes whose CR LF line ends read as LF).
#include <string>

class CTextResource {
public:
    explicit CTextResource(unsigned id, bool raw = false) : m_id(id), m_raw(raw) {}
    // The text; empty when the resource is missing.
    const std::string& GetText();
    // For raw texts: false when the resource is missing or empty.
    bool Load();

private:
    unsigned m_id;
    bool m_raw;
    bool m_loaded = false;
    std::string m_text;
};

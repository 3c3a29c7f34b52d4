#pragma once

// The text type in which the game keeps its sound file names. UTF-8 throughout.

#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") { }
    CString(std::string text) : m_text(std::move(text)) { }
    CString(std::string_view text) : m_text(text) { }

    const char* GetString() const { return m_text.c_str(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    const std::string& str() const { return m_text; }

    operator const char*() const { return m_text.c_str(); }

    friend bool operator==(const CString&, const CString&) = default;

private:
    std::string m_text;
};

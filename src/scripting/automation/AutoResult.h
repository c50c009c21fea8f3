#pragma once
// The answer of an automation member: its value, or the text of its failure (the message a
// client is given in place of the value).
#include <string>
#include <utility>

template <class T>
struct AutoResult {
    T value{};
    std::string error;

    bool Failed() const { return !error.empty(); }
    static AutoResult Fail(std::string text) { return {T{}, std::move(text)}; }
};

#pragma once
// Sets one value of the process-wide preferences for a test's scope and puts the old value
// back at its end, so a test leaves the preferences as it found them. The getter and setter
// are member functions of CPreferences or callables that take the preferences first.
#include "src/settings/Preferences.h"

#include <functional>

class ScopedPreference {
public:
    template <class Get, class Set, class Value>
    ScopedPreference(Get get, Set set, Value value)
    {
        CPreferences& preferences = GetPreferences();
        auto old = std::invoke(get, preferences);
        m_restore = [set, old] { std::invoke(set, GetPreferences(), old); };
        std::invoke(set, preferences, static_cast<decltype(old)>(value));
    }
    ~ScopedPreference() { m_restore(); }
    ScopedPreference(const ScopedPreference&) = delete;
    ScopedPreference& operator=(const ScopedPreference&) = delete;

private:
    std::function<void()> m_restore;
};

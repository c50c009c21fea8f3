/*
 * Keeps one map from place to page maker, created on first use so that start-up registrations find
 * it ready, and walked in ascending place order.
 */
#include "src/dialogs/preferences/PreferencePageMakers.h"

namespace {

std::map<int, PreferencePageMaker>& PageMakers()
{
    static std::map<int, PreferencePageMaker> makers;
    return makers;
}

} // namespace

bool AddPreferencePageMaker(int place, PreferencePageMaker maker) { return PageMakers().emplace(place, std::move(maker)).second; }

const std::map<int, PreferencePageMaker>& PreferencePageMakers() { return PageMakers(); }

void ClearPreferencePageMakers() { PageMakers().clear(); }

/*
 * Checks how a broadcast offers commands to its observers and how both sides keep their links in
 * step. Each Observer accepts a fixed set of ids and writes what it accepted to a log shared by
 * the test, so the log shows who took a command and in which order. A false answer passes the
 * command on to the next observer, and true ends the round. The later tests destroy or remove one
 * side and check that the other no longer refers to it.
 */
#include "platform/ui/core/Broadcast.h"
#include "platform/ui/core/CmdUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kShared = 100, kOnlySecond = 101, kNobody = 102;

// An observer that handles some commands and records what it was offered.
class Observer : public OUICmdTarget {
public:
    Observer(std::string name, std::vector<UINT> handles, std::vector<std::string>& log)
        : m_name(std::move(name)), m_handles(std::move(handles)), m_log(log)
    {
    }
    bool OnReflectedCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO*, CCmdTarget* pSender) override
    {
        // Set before the id is checked, so it also records the sender of commands that this
        // observer refuses.
        lastSender = pSender;
        if (std::find(m_handles.begin(), m_handles.end(), nID) == m_handles.end()) return false;
        // pExtra is a CCmdUI only for update requests; the tests pass null with CN_COMMAND, so the
        // cast has to stay behind this check.
        if (nCode == CN_UPDATE_COMMAND_UI) static_cast<CCmdUI*>(pExtra)->Enable(false);
        m_log.push_back(m_name + " " + std::to_string(nID) + (nCode == CN_COMMAND ? "" : " update"));
        return true;
    }
    CCmdTarget* lastSender = nullptr;

private:
    std::string m_name;
    std::vector<UINT> m_handles;
    // A reference to the test's vector, which must be declared before the observers so that it
    // outlives them.
    std::vector<std::string>& m_log;
};

} // namespace

TEST(OUIBroadcast, TheFirstObserverThatHandlesACommandTakesIt)
{
    std::vector<std::string> log;
    OUIBroadcast broadcast;
    Observer first("first", {kShared}, log), second("second", {kShared, kOnlySecond}, log);
    broadcast.AddObserver(&first);
    // Linking from the observer's side has to give the same result as AddObserver, which the final
    // count of two observers confirms.
    second.AddBroadcast(&broadcast);
    broadcast.AddObserver(&first); // once only

    CCmdTarget sender;
    // Both observers handle kShared, but "first" was added earlier, so "second" never logs 100.
    EXPECT_TRUE(broadcast.ReflectOnCmdMsg(kShared, CN_COMMAND, nullptr, nullptr, &sender));
    EXPECT_TRUE(broadcast.ReflectOnCmdMsg(kOnlySecond, CN_COMMAND, nullptr, nullptr, &sender));
    CCmdUI state(kOnlySecond);
    EXPECT_TRUE(broadcast.ReflectOnCmdMsg(kOnlySecond, CN_UPDATE_COMMAND_UI, &state, nullptr, &sender));
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_FALSE(broadcast.ReflectOnCmdMsg(kNobody, CN_COMMAND, nullptr, nullptr, &sender));

    EXPECT_EQ(log, (std::vector<std::string>{"first 100", "second 101", "second 101 update"}));
    EXPECT_EQ(second.lastSender, &sender);
    EXPECT_EQ(broadcast.GetObservers().size(), 2u);
}

TEST(OUIBroadcast, EitherSideMayGoFirst)
{
    std::vector<std::string> log;
    auto broadcast = std::make_unique<OUIBroadcast>();
    auto observer = std::make_unique<Observer>("a", std::vector<UINT>{kShared}, log);
    observer->AddBroadcast(broadcast.get());
    // The observer goes first: its destruction has to take it out of the broadcast, or the next
    // command would reach a dead object.
    observer.reset();
    EXPECT_TRUE(broadcast->GetObservers().empty());
    EXPECT_FALSE(broadcast->ReflectOnCmdMsg(kShared, CN_COMMAND, nullptr, nullptr, nullptr));

    Observer kept("b", {kShared}, log);
    kept.AddBroadcast(broadcast.get());
    // Now the broadcast goes first, and the surviving observer must not keep a pointer to it.
    broadcast.reset();
    EXPECT_TRUE(kept.GetBroadcasts().empty());
}

// Changes the observer list from inside a running round. The remover is added first and answers
// false, so the round goes on to the place where the victim stood.
TEST(OUIBroadcast, AnObserverRemovedDuringACommandIsNotAskedAgain)
{
    std::vector<std::string> log;
    struct Remover : OUICmdTarget {
        OUIBroadcast* broadcast = nullptr;
        OUICmdTarget* victim = nullptr;
        bool OnReflectedCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*, CCmdTarget*) override
        {
            broadcast->RemoveObserver(victim);
            return false;
        }
    } remover;
    OUIBroadcast broadcast;
    Observer later("later", {kShared}, log);
    remover.broadcast = &broadcast;
    remover.victim = &later;
    broadcast.AddObserver(&remover);
    broadcast.AddObserver(&later);

    // The victim handles kShared, so a false result and an empty log can only mean that it was not
    // asked.
    EXPECT_FALSE(broadcast.ReflectOnCmdMsg(kShared, CN_COMMAND, nullptr, nullptr, nullptr));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(later.GetBroadcasts().empty());
}

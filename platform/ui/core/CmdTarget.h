#pragma once
// Command targets and their message maps. A class that handles messages or commands lists
// its handlers, plain member functions, in one table:
//
//   class CMyWnd : public QWidget, public CWnd {
//       DECLARE_MESSAGE_MAP()
//       void OnFileNew();
//       void OnUpdateFileNew(CCmdUI* pCmdUI);
//   };
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//       ON_COMMAND(ID_FILE_NEW, &CMyWnd::OnFileNew)
//       ON_UPDATE_COMMAND_UI(ID_FILE_NEW, &CMyWnd::OnUpdateFileNew)
//   END_MESSAGE_MAP()
//
// A lookup searches the class's table first and then its bases' tables.
#include "platform/ui/core/WinMessages.h"

#include <span>
#include <type_traits>
#include <variant>

class CCmdTarget;
class CCmdUI;

// Notification codes that OnCmdMsg receives.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Filled by OnCmdMsg instead of calling the handler, when the caller only asks who has one.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

// A handler is stored as a small function per entry that casts the target to the class that
// declares the member function and calls it there, so every call is made on an object of the
// member's own class (a window derives from a widget first and from CCmdTarget second).
namespace AfxMsgMap {
using MessageHandler = LRESULT (*)(CCmdTarget*, WPARAM, LPARAM);
using CommandHandler = void (*)(CCmdTarget*);
using CommandRangeHandler = void (*)(CCmdTarget*, UINT);
using UpdateHandler = void (*)(CCmdTarget*, CCmdUI*);
using TimerHandler = void (*)(CCmdTarget*, UINT_PTR);
using Handler =
    std::variant<std::monostate, MessageHandler, CommandHandler, CommandRangeHandler, UpdateHandler, TimerHandler>;
} // namespace AfxMsgMap

struct AFX_MSGMAP_ENTRY {
    UINT nMessage = 0;                        // WM_COMMAND for commands and update requests
    int nCode = CN_COMMAND;                   // which of the two a WM_COMMAND entry takes
    UINT nID = 0;                             // first and last command id of the entry
    UINT nLastID = 0;
    const UINT* pRegisteredMessage = nullptr; // a message registered by name, read at lookup
    AfxMsgMap::Handler handler;

    // The window message this entry takes (a registered one is known only at run time).
    UINT Message() const { return pRegisteredMessage ? *pRegisteredMessage : nMessage; }
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    std::span<const AFX_MSGMAP_ENTRY> entries;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Offers a command (CN_COMMAND) or its update request (CN_UPDATE_COMMAND_UI, pExtra the
    // CCmdUI) to this object's handlers; true when one took it. With pHandlerInfo the handler
    // is only looked up and named there, not called.
    virtual bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    // The entry of the most derived table that takes this window message (not WM_COMMAND).
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;
};

namespace AfxMsgMap {
template <class Member>
struct MemberOf;
template <class T, class R, class... Args>
struct MemberOf<R (T::*)(Args...)> {
    using Class = T;
    using Signature = R(Args...);
};

// Calls the member function Fn on target, which is an object of Fn's class or of a class
// derived from it.
template <auto Fn, class R, class... Args>
R Invoke(CCmdTarget* target, Args... args)
{
    using T = typename MemberOf<decltype(Fn)>::Class;
    static_assert(std::is_base_of_v<CCmdTarget, T>, "message map handlers are members of command targets");
    return (static_cast<T*>(target)->*Fn)(args...);
}

template <auto Fn, class R, class... Args>
constexpr bool kHas = std::is_same_v<typename MemberOf<decltype(Fn)>::Signature, R(Args...)>;

template <auto Fn>
AFX_MSGMAP_ENTRY Message(UINT message)
{
    static_assert(kHas<Fn, LRESULT, WPARAM, LPARAM>, "a message handler is LRESULT (WPARAM, LPARAM)");
    return {message, CN_COMMAND, 0, 0, nullptr, MessageHandler(&Invoke<Fn, LRESULT, WPARAM, LPARAM>)};
}
template <auto Fn>
AFX_MSGMAP_ENTRY RegisteredMessage(const UINT& message)
{
    static_assert(kHas<Fn, LRESULT, WPARAM, LPARAM>, "a message handler is LRESULT (WPARAM, LPARAM)");
    return {0, CN_COMMAND, 0, 0, &message, MessageHandler(&Invoke<Fn, LRESULT, WPARAM, LPARAM>)};
}
template <auto Fn>
AFX_MSGMAP_ENTRY Timer()
{
    static_assert(kHas<Fn, void, UINT_PTR>, "a timer handler is void (UINT_PTR)");
    return {WM_TIMER, CN_COMMAND, 0, 0, nullptr, TimerHandler(&Invoke<Fn, void, UINT_PTR>)};
}
template <auto Fn>
AFX_MSGMAP_ENTRY Command(UINT id)
{
    static_assert(kHas<Fn, void>, "a command handler is void ()");
    return {WM_COMMAND, CN_COMMAND, id, id, nullptr, CommandHandler(&Invoke<Fn, void>)};
}
template <auto Fn>
AFX_MSGMAP_ENTRY CommandRange(UINT first, UINT last)
{
    static_assert(kHas<Fn, void, UINT>, "a command range handler is void (UINT)");
    return {WM_COMMAND, CN_COMMAND, first, last, nullptr, CommandRangeHandler(&Invoke<Fn, void, UINT>)};
}
template <auto Fn>
AFX_MSGMAP_ENTRY UpdateCommandUI(UINT first, UINT last)
{
    static_assert(kHas<Fn, void, CCmdUI*>, "an update handler is void (CCmdUI*)");
    return {WM_COMMAND, CN_UPDATE_COMMAND_UI, first, last, nullptr, UpdateHandler(&Invoke<Fn, void, CCmdUI*>)};
}
} // namespace AfxMsgMap

#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;                                                                  \
                                                                                                                       \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                                              \
    AFX_MSGMAP_ENTRY{}                                                                                                 \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP map{&TheBaseClass::GetThisMessageMap,                                                      \
                                std::span<const AFX_MSGMAP_ENTRY>(entries, std::size(entries) - 1)};                   \
    return &map;                                                                                                       \
    }

#define ON_MESSAGE(message, memberFxn) AfxMsgMap::Message<memberFxn>(message),
#define ON_REGISTERED_MESSAGE(messageVariable, memberFxn) AfxMsgMap::RegisteredMessage<memberFxn>(messageVariable),
#define ON_WM_TIMER(memberFxn) AfxMsgMap::Timer<memberFxn>(),
#define ON_COMMAND(id, memberFxn) AfxMsgMap::Command<memberFxn>(id),
#define ON_COMMAND_RANGE(first, last, memberFxn) AfxMsgMap::CommandRange<memberFxn>(first, last),
#define ON_UPDATE_COMMAND_UI(id, memberFxn) AfxMsgMap::UpdateCommandUI<memberFxn>(id, id),
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, memberFxn) AfxMsgMap::UpdateCommandUI<memberFxn>(first, last),

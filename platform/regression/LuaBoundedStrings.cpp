/*
 * Replaces pattern and repetition functions of Lua's string table with versions that call a limit
 * check at intervals, so that long work can be stopped from inside. A pattern search sets up a
 * MatchState on the C stack and calls Match, which runs MatchItems; the helpers for captures and
 * repeats call Match again for the rest of the pattern, and a null result makes them backtrack.
 * The check and the largest length for rep are shared file-scope values, which
 * OpenBoundedStringFunctions sets before it registers the functions. Errors leave through
 * luaL_error.
 */
#include "platform/regression/LuaBoundedStrings.h"

#include <lua.hpp>

#include <cctype>
#include <cstring>

// The check raises a Lua error, which unwinds by longjmp: the functions below keep no object
// with a destructor on the stack.

namespace OndixRegression {

namespace {

constexpr int kMaxCaptures = 32;
// Both markers are negative so that they cannot be mistaken for the length of a finished capture,
// which is 0 or more.
constexpr std::ptrdiff_t kCaptureUnfinished = -1;
constexpr std::ptrdiff_t kCapturePosition = -2;
constexpr char kEscape = '%';
// A pattern given to find that holds none of these is searched for as plain text.
constexpr const char* kSpecials = "^$*+?.([%-";
// Nested pattern items each take a level of the C stack.
constexpr int kMaxMatchDepth = 2000;
constexpr unsigned kStepsPerCheck = 1u << 14;

LuaLimitCheck g_check = nullptr;
std::size_t g_largestString = 0;

// The pointers lead into a Lua string, which must stay on the stack or in an upvalue while
// matching runs. Captures below level are in use. StartMatching leaves level alone, so the caller
// sets it to 0 before each attempt.
struct MatchState {
    const char* sourceStart;
    const char* sourceEnd;
    lua_State* state;
    int level;
    int depthLeft;
    unsigned steps;
    struct {
        const char* start;
        std::ptrdiff_t length;
    } capture[kMaxCaptures];
};

// Calls the check once every 16384 steps, which keeps its cost small. The count runs on across the
// attempts of one search, so many short attempts reach the check as well as one long one.
void Step(MatchState* ms)
{
    if (++ms->steps < kStepsPerCheck) return;
    ms->steps = 0;
    g_check(ms->state);
}

void StartMatching(MatchState* ms, lua_State* state, const char* source, std::size_t length)
{
    ms->state = state;
    ms->sourceStart = source;
    ms->sourceEnd = source + length;
    ms->depthLeft = kMaxMatchDepth;
    ms->steps = 0;
}

// The ctype functions are undefined for negative values other than EOF, which a plain char above
// 127 may be; ranges in brackets also need the unsigned order.
int Uchar(char c) { return static_cast<unsigned char>(c); }

// Takes the digit as a character: '1' gives slot 0, and '0' gives -1 and so the error. A capture
// still open cannot be referred to. luaL_error does not return; its result only satisfies the
// return type.
int CheckCapture(MatchState* ms, int index)
{
    index -= '1';
    if (index < 0 || index >= ms->level || ms->capture[index].length == kCaptureUnfinished)
        return luaL_error(ms->state, "invalid capture index");
    return index;
}

// The innermost open capture closes first: in "((a)b)" the first ')' closes slot 1 and the second
// slot 0.
int CaptureToClose(MatchState* ms)
{
    for (int level = ms->level - 1; level >= 0; --level)
        if (ms->capture[level].length == kCaptureUnfinished) return level;
    return luaL_error(ms->state, "invalid pattern capture");
}

// Returns the position just after one single-character item, where a repeat sign may stand.
const char* ClassEnd(MatchState* ms, const char* p)
{
    switch (*p++) {
    case kEscape:
        if (*p == '\0') luaL_error(ms->state, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (*p == '^') ++p;
        // The body runs before the test for ']', so a ']' right after '[' or '[^' is a member of
        // the set: "[]a]" ends at its second ']'. A character after '%' is skipped in the same
        // way.
        do {
            if (*p == '\0') luaL_error(ms->state, "malformed pattern (missing ']')");
            if (*(p++) == kEscape && *p != '\0') ++p;
        } while (*p != ']');
        return p + 1;
    default: return p;
    }
}

bool MatchClass(int c, int cl)
{
    bool result;
    switch (std::tolower(cl)) {
    case 'a': result = std::isalpha(c); break;
    case 'c': result = std::iscntrl(c); break;
    case 'd': result = std::isdigit(c); break;
    case 'l': result = std::islower(c); break;
    case 'p': result = std::ispunct(c); break;
    case 's': result = std::isspace(c); break;
    case 'u': result = std::isupper(c); break;
    case 'w': result = std::isalnum(c); break;
    case 'x': result = std::isxdigit(c); break;
    // Patterns are read up to their first zero byte, so a zero byte in the source needs a class of
    // its own.
    case 'z': result = c == 0; break;
    // Returns before the inversion below, which would otherwise turn "%." into its opposite, since
    // '.' is not a lower-case letter.
    default: return cl == c;
    }
    // An upper-case class letter means the complement: %S matches whatever %s does not.
    return std::islower(cl) ? result : !result;
}

// p at the '[', classEnd at its ']'.
bool MatchBracketClass(int c, const char* p, const char* classEnd)
{
    bool matches = true;
    if (*(p + 1) == '^') {
        matches = false;
        ++p;
    }
    while (++p < classEnd) {
        if (*p == kEscape) {
            ++p;
            // matches is the answer for a character found in the set; a leading '^' has made it
            // false.
            if (MatchClass(c, Uchar(*p))) return matches;
        } else if (*(p + 1) == '-' && p + 2 < classEnd) {
            // Only a '-' with a character after it inside the set makes a range. In "[a-z]" p
            // moves on to 'z'; in "[a-]" the '-' is the last member and stands for itself.
            p += 2;
            if (Uchar(*(p - 2)) <= c && c <= Uchar(*p)) return matches;
        } else if (Uchar(*p) == c) {
            return matches;
        }
    }
    return !matches;
}

bool SingleMatch(int c, const char* p, const char* ep)
{
    switch (*p) {
    case '.': return true;
    case kEscape: return MatchClass(c, Uchar(*(p + 1)));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return Uchar(*p) == c;
    }
}

const char* Match(MatchState* ms, const char* s, const char* p);

// p is at the two delimiters after "%b". With "()" on "(a(b)c)d" the depth goes 1, 2, 1, 0 and the
// result points at 'd'.
const char* MatchBalance(MatchState* ms, const char* s, const char* p)
{
    if (*p == '\0' || *(p + 1) == '\0') luaL_error(ms->state, "unbalanced pattern");
    if (s >= ms->sourceEnd || *s != *p) return nullptr;
    const char open = *p, close = *(p + 1);
    int depth = 1;
    while (++s < ms->sourceEnd) {
        Step(ms);
        // The closing delimiter is tested first, so with two equal delimiters the next one ends
        // the match instead of nesting.
        if (*s == close) {
            if (--depth == 0) return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    std::ptrdiff_t count = 0;
    while (s + count < ms->sourceEnd && SingleMatch(Uchar(s[count]), p, ep)) {
        Step(ms);
        ++count;
    }
    // Gives back one character at a time until the rest of the pattern fits. For "a*ab" on "aaab"
    // the count is 3, the rest fails there and succeeds at 2. A count of 0 is tried too.
    for (; count >= 0; --count)
        if (const char* result = Match(ms, s + count, ep + 1)) return result;
    return nullptr;
}

const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    for (;;) {
        // Tries the rest of the pattern before taking another character, so the shortest repeat
        // wins. Each round passes through Match and so counts a step.
        if (const char* result = Match(ms, s, ep + 1)) return result;
        if (s < ms->sourceEnd && SingleMatch(Uchar(*s), p, ep)) ++s;
        else return nullptr;
    }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, std::ptrdiff_t what)
{
    const int level = ms->level;
    if (level >= kMaxCaptures) luaL_error(ms->state, "too many captures");
    ms->capture[level].start = s;
    ms->capture[level].length = what;
    ms->level = level + 1;
    const char* result = Match(ms, s, p);
    // The slot is released on failure, so that another way through the pattern finds level as it
    // was.
    if (!result) --ms->level;
    return result;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p)
{
    const int level = CaptureToClose(ms);
    ms->capture[level].length = s - ms->capture[level].start;
    const char* result = Match(ms, s, p);
    // Opened again so that backtracking can close it elsewhere: "(a*)a" on "aa" first closes with
    // length 2, fails, then closes with length 1.
    if (!result) ms->capture[level].length = kCaptureUnfinished;
    return result;
}

const char* MatchCapture(MatchState* ms, const char* s, int index)
{
    const int level = CheckCapture(ms, index);
    // A position capture's length of -2 becomes a huge unsigned value, so the size test fails and
    // a reference to it does not match.
    const auto length = std::size_t(ms->capture[level].length);
    if (std::size_t(ms->sourceEnd - s) >= length && std::memcmp(ms->capture[level].start, s, length) == 0)
        return s + length;
    return nullptr;
}

// One pattern item after another, as Lua 5.1 matches them.
const char* MatchItems(MatchState* ms, const char* s, const char* p)
{
    // Plain items move on within this loop and use no C stack; captures and tried repeats go
    // through Match and take a level each.
    for (;;) {
        switch (*p) {
        case '(':
            if (*(p + 1) == ')') return StartCapture(ms, s, p + 2, kCapturePosition);
            return StartCapture(ms, s, p + 1, kCaptureUnfinished);
        case ')': return EndCapture(ms, s, p + 1);
        case '\0': return s;
        case '$':
            // '$' is an anchor only as the last character of the pattern; elsewhere it goes on
            // below as an ordinary character.
            if (*(p + 1) == '\0') return s == ms->sourceEnd ? s : nullptr;
            break;
        case kEscape:
            if (*(p + 1) == 'b') {
                s = MatchBalance(ms, s, p + 2);
                if (!s) return nullptr;
                p += 4;
                continue;
            }
            if (*(p + 1) == 'f') {
                p += 2;
                if (*p != '[') luaL_error(ms->state, "missing '[' after '%%f' in pattern");
                const char* ep = ClassEnd(ms, p);
                // Outside either end of the source a zero byte stands in. The item matches where
                // the previous character is not in the set and the current one is, and it consumes
                // nothing: "%f[%w]" fits at the start of "one".
                const char previous = s == ms->sourceStart ? '\0' : *(s - 1);
                const char current = s < ms->sourceEnd ? *s : '\0';
                if (MatchBracketClass(Uchar(previous), p, ep - 1) || !MatchBracketClass(Uchar(current), p, ep - 1))
                    return nullptr;
                p = ep;
                continue;
            }
            if (std::isdigit(Uchar(*(p + 1)))) {
                s = MatchCapture(ms, s, Uchar(*(p + 1)));
                if (!s) return nullptr;
                p += 2;
                continue;
            }
            break;
        default: break;
        }
        const char* ep = ClassEnd(ms, p);
        // At the end of the source matches is false without a test of *s, yet '?', '*' and '-' can
        // still go on with no repeats.
        const bool matches = s < ms->sourceEnd && SingleMatch(Uchar(*s), p, ep);
        switch (*ep) {
        case '?':
            if (matches)
                if (const char* result = Match(ms, s + 1, ep + 1)) return result;
            // Taking the character did not lead to a match, or there was none to take, so go on
            // without it from the same s.
            p = ep + 1;
            continue;
        case '*': return MaxExpand(ms, s, p, ep);
        case '+': return matches ? MaxExpand(ms, s + 1, p, ep) : nullptr;
        case '-': return MinExpand(ms, s, p, ep);
        default:
            if (!matches) return nullptr;
            ++s;
            p = ep;
            continue;
        }
    }
}

const char* Match(MatchState* ms, const char* s, const char* p)
{
    // The level is given back on every normal return. After an error the count stays low, but the
    // MatchState is then abandoned.
    if (ms->depthLeft-- == 0) luaL_error(ms->state, "pattern too complex");
    Step(ms);
    const char* result = MatchItems(ms, s, p);
    ++ms->depthLeft;
    return result;
}

void PushOneCapture(MatchState* ms, int index, const char* s, const char* e)
{
    // Without captures, index 0 stands for the whole match from s to e, so "%1" in a replacement
    // works for a pattern that has none.
    if (index >= ms->level) {
        if (index != 0) luaL_error(ms->state, "invalid capture index");
        lua_pushlstring(ms->state, s, std::size_t(e - s));
        return;
    }
    const std::ptrdiff_t length = ms->capture[index].length;
    if (length == kCaptureUnfinished) luaL_error(ms->state, "unfinished capture");
    if (length == kCapturePosition)
        lua_pushinteger(ms->state, ms->capture[index].start - ms->sourceStart + 1);
    else
        lua_pushlstring(ms->state, ms->capture[index].start, std::size_t(length));
}

int PushCaptures(MatchState* ms, const char* s, const char* e)
{
    // A null s asks for real captures only; find uses this because it has already pushed the
    // positions of the whole match.
    const int levels = ms->level == 0 && s ? 1 : ms->level;
    // Up to 32 values may follow, more than the 20 free slots Lua promises a C function.
    luaL_checkstack(ms->state, levels, "too many captures");
    for (int i = 0; i < levels; ++i) PushOneCapture(ms, i, s, e);
    return levels;
}

// Counts negative positions from the end: with length 5, -1 becomes 5, while -7 falls before the
// start and becomes 0.
std::ptrdiff_t RelativePosition(std::ptrdiff_t position, std::size_t length)
{
    if (position < 0) position += std::ptrdiff_t(length) + 1;
    return position >= 0 ? position : 0;
}

int FindOrMatch(lua_State* state, bool find)
{
    std::size_t sourceLength = 0, patternLength = 0;
    const char* source = luaL_checklstring(state, 1, &sourceLength);
    const char* pattern = luaL_checklstring(state, 2, &patternLength);
    std::ptrdiff_t start = RelativePosition(luaL_optinteger(state, 3, 1), sourceLength) - 1;
    if (start < 0) start = 0;
    else if (std::size_t(start) > sourceLength) start = std::ptrdiff_t(sourceLength);
    if (find && (lua_toboolean(state, 4) || !std::strpbrk(pattern, kSpecials))) {
        // memmem searches in linear time, where a naive search takes length times length.
        const void* found = patternLength == 0 ? source + start
                                               : memmem(source + start, sourceLength - std::size_t(start), pattern, patternLength);
        if (found) {
            const std::ptrdiff_t at = static_cast<const char*>(found) - source;
            lua_pushinteger(state, at + 1);
            // The end is inclusive, so an empty find at the start of the source gives 1 and 0.
            lua_pushinteger(state, at + std::ptrdiff_t(patternLength));
            return 2;
        }
    } else {
        MatchState ms;
        StartMatching(&ms, state, source, sourceLength);
        const bool anchored = *pattern == '^';
        if (anchored) ++pattern;
        const char* s = source + start;
        do {
            ms.level = 0;
            if (const char* end = Match(&ms, s, pattern)) {
                if (!find) return PushCaptures(&ms, s, end);
                lua_pushinteger(state, s - source + 1);
                lua_pushinteger(state, end - source);
                return PushCaptures(&ms, nullptr, nullptr) + 2;
            }
        } while (s++ < ms.sourceEnd && !anchored);
    }
    lua_pushnil(state);
    return 1;
}

int Find(lua_State* state) { return FindOrMatch(state, true); }

int MatchFunction(lua_State* state) { return FindOrMatch(state, false); }

int NextGlobalMatch(lua_State* state)
{
    std::size_t length = 0;
    const char* source = lua_tolstring(state, lua_upvalueindex(1), &length);
    const char* pattern = lua_tostring(state, lua_upvalueindex(2));
    MatchState ms;
    StartMatching(&ms, state, source, length);
    // The third upvalue is the offset for the next call. A leading '^' has no special handling
    // here and is matched as a character.
    for (const char* s = source + std::size_t(lua_tointeger(state, lua_upvalueindex(3))); s <= ms.sourceEnd; ++s) {
        ms.level = 0;
        if (const char* end = Match(&ms, s, pattern)) {
            // After an empty match the next search starts one further on; otherwise the iterator
            // would return the same match for ever.
            lua_pushinteger(state, end - source + (end == s ? 1 : 0));
            lua_replace(state, lua_upvalueindex(3));
            return PushCaptures(&ms, s, end);
        }
    }
    return 0;
}

int GlobalMatch(lua_State* state)
{
    luaL_checkstring(state, 1);
    luaL_checkstring(state, 2);
    lua_settop(state, 2);
    lua_pushinteger(state, 0);
    lua_pushcclosure(state, NextGlobalMatch, 3);
    return 1;
}

void AddReplacementText(MatchState* ms, luaL_Buffer* buffer, const char* s, const char* e)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(ms->state, 3, &length);
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != kEscape) {
            luaL_addchar(buffer, text[i]);
            continue;
        }
        ++i;
        if (!std::isdigit(Uchar(text[i]))) {
            luaL_addchar(buffer, text[i]);
        } else if (text[i] == '0') {
            luaL_addlstring(buffer, s, std::size_t(e - s));
        } else {
            // "%1" is slot 0, so "%2=%1" puts the second capture before the first. PushOneCapture
            // raises the error for a slot that does not exist.
            PushOneCapture(ms, text[i] - '1', s, e);
            luaL_addvalue(buffer);
        }
    }
}

void AddReplacement(MatchState* ms, luaL_Buffer* buffer, const char* s, const char* e)
{
    lua_State* state = ms->state;
    switch (lua_type(state, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING: AddReplacementText(ms, buffer, s, e); return;
    case LUA_TFUNCTION: {
        lua_pushvalue(state, 3);
        const int count = PushCaptures(ms, s, e);
        lua_call(state, count, 1);
        break;
    }
    case LUA_TTABLE:
        PushOneCapture(ms, 0, s, e);
        lua_gettable(state, 3);
        break;
    default: break;
    }
    // nil or false from the function or table keeps the matched text unchanged.
    if (!lua_toboolean(state, -1)) {
        lua_pop(state, 1);
        lua_pushlstring(state, s, std::size_t(e - s));
    } else if (!lua_isstring(state, -1)) {
        luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
    }
    luaL_addvalue(buffer);
}

int GlobalSubstitute(lua_State* state)
{
    std::size_t length = 0;
    const char* source = luaL_checklstring(state, 1, &length);
    const char* pattern = luaL_checkstring(state, 2);
    const int kind = lua_type(state, 3);
    // A source of n characters has at most n + 1 places for a match, the last one at its end, so
    // the default sets no real limit.
    const int most = luaL_optint(state, 4, int(length + 1));
    const bool anchored = *pattern == '^';
    if (anchored) ++pattern;
    luaL_argcheck(state, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                  "string/function/table expected");
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    MatchState ms;
    StartMatching(&ms, state, source, length);
    int count = 0;
    while (count < most) {
        ms.level = 0;
        const char* end = Match(&ms, source, pattern);
        if (end) {
            ++count;
            AddReplacement(&ms, &buffer, source, end);
        }
        // After an empty match or none, one character is copied to make progress. gsub("ab", "x*",
        // "-") thus gives "-a-b-" and the count 3.
        if (end && end > source) source = end;
        else if (source < ms.sourceEnd) luaL_addchar(&buffer, *source++);
        else break;
        if (anchored) break;
    }
    luaL_addlstring(&buffer, source, std::size_t(ms.sourceEnd - source));
    luaL_pushresult(&buffer);
    lua_pushinteger(state, count);
    return 2;
}

int Repeat(lua_State* state)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    const lua_Number times = luaL_checknumber(state, 2);
    // Written as a negation so that NaN ends here too, along with zero and negative counts.
    if (length == 0 || !(times >= 1)) {
        lua_pushliteral(state, "");
        return 1;
    }
    // Dividing the limit avoids an overflowing product: with a limit of 1000 and 3 characters, 334
    // repeats are refused. The test precedes the cast, which is undefined for a number too large
    // for size_t.
    if (times > lua_Number(g_largestString / length)) return luaL_error(state, "resulting string too large");
    const auto count = std::size_t(times);
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (std::size_t i = 0; i < count; ++i) {
        if (i % kStepsPerCheck == kStepsPerCheck - 1) g_check(state);
        luaL_addlstring(&buffer, text, length);
    }
    luaL_pushresult(&buffer);
    return 1;
}

} // namespace

// The string library must be open already, and scripts that saved a function earlier keep the old
// one. The check and limit are held once for all Lua states, so a later call replaces them for
// each. Since the existing table is changed, calls such as s:find() reach the new functions too.
void OpenBoundedStringFunctions(lua_State* state, LuaLimitCheck check, std::size_t largestString)
{
    g_check = check;
    g_largestString = largestString;
    lua_getglobal(state, LUA_STRLIBNAME);
    const luaL_Reg functions[] = {{"find", Find},          {"match", MatchFunction}, {"gmatch", GlobalMatch},
                                  {"gfind", GlobalMatch},  {"gsub", GlobalSubstitute}, {"rep", Repeat},
                                  {nullptr, nullptr}};
    for (const luaL_Reg* f = functions; f->name; ++f) {
        // gfind is there only where the library was built with it.
        lua_getfield(state, -1, f->name);
        const bool present = !lua_isnil(state, -1);
        lua_pop(state, 1);
        if (!present) continue;
        lua_pushcfunction(state, f->func);
        lua_setfield(state, -2, f->name);
    }
    lua_pop(state, 1);
}

} // namespace OndixRegression

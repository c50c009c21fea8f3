#pragma once
// Runs a plug-in entry in a runner process of its own: the image and the selection mask go to
// it in shared memory, progress, colour requests and the result come back over a socket, and
// the image changes only when the run succeeds. The program never waits on the runner: Escape
// (the program's request, or the progress object's cancel) asks the plug-in to stop, and a
// runner still going a second later is ended; so is one that leaves a message unfinished or
// an answer untaken for longer than the time limit, or stays that long after its result. A
// runner that crashes, hangs or answers out of turn gives kPluginRunFailed. However the run
// ends, the runner ends every process its plug-in started before it goes.
#include "src/filters/plugins/PluginRunChannel.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class CAdobePlugin;
class CEffectFilterProgress;

struct PluginRunTarget {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Writes count rows of the image to run on, from row first (blue, green, red, alpha; rows
    // without padding), where it is given, and reads rows of the result back from there
    // after a run that succeeded.
    std::function<void(std::int32_t first, std::int32_t count, std::uint8_t* rows)> writeRows;
    std::function<void(std::int32_t first, std::int32_t count, const std::uint8_t* rows)> readRows;
    const std::uint8_t* mask = nullptr; // one byte a pixel, or none
    PluginRect rect{};                  // the filter rectangle
};

// What a run hands on to the next run of the same entry.
struct PluginStoredBlocks {
    std::vector<std::uint8_t> parameters;
    std::vector<std::uint8_t> data;
};

// How long a runner may take to finish a message it began, to take an answer, or to end
// after its result.
inline constexpr std::chrono::milliseconds kPluginTimeLimit{10000};

struct PluginRunSettings {
    std::int32_t imageMode = 3;
    std::uint32_t background = 0xFFFFFF; // red in the low byte
    bool transparency = false;
    bool repeat = false;
    CEffectFilterProgress* progress = nullptr;
    std::chrono::milliseconds timeLimit = kPluginTimeLimit;
};

// The runner executable; set by start-up (beside the program) and by tests.
void SetPluginRunnerPath(std::filesystem::path runner);

// Where a plug-in's colour requests are answered: the colour chosen from the one given, or
// none when the user cancels. Without a chooser every request is cancelled.
using PluginColourChooser = std::function<std::optional<std::array<std::uint8_t, 3>>(std::array<std::uint8_t, 3>)>;
void SetPluginColourChooser(PluginColourChooser chooser);

// The run's result: 0 for success, else the plug-in's or the host's error code. The blocks
// are handed to the plug-in and replaced by what it leaves.
std::int32_t RunPluginEntry(const CAdobePlugin& plugin, const PluginRunTarget& target,
                            const PluginRunSettings& settings, PluginStoredBlocks& blocks);

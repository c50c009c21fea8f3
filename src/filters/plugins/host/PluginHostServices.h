#pragma once
// The host's side of the protocol inside the runner: the callback tables a plug-in is given,
// the buffers and handles it asks for, and what the callbacks report to the program.
#include "src/filters/plugins/PluginProtocol.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The tagged handle record: the data block's address and "OTOF", twelve bytes.
struct __attribute__((packed)) PluginHandleRecord {
    void* data;
    char tag[4];
};

// What the callbacks need of the run: the abort flag, where progress and colour requests go.
struct PluginHostLink {
    std::function<bool()> abortRequested;
    std::function<void(std::int32_t done, std::int32_t total)> progress;
    // The colour chosen from the one given (red, green, blue), or none when cancelled.
    std::function<std::optional<std::array<std::uint8_t, 3>>(std::array<std::uint8_t, 3>)> chooseColour;
};

class PluginHostServices {
public:
    explicit PluginHostServices(PluginHostLink link);
    ~PluginHostServices();

    // Sets the fields of the record that carry the callbacks.
    void FillCallbacks(PluginFilterRecord& record);

    // A new tagged handle holding a copy of the bytes.
    PluginHandle NewHandleWith(std::span<const std::uint8_t> bytes);
    // The bytes of a tagged handle made here; none for anything else.
    std::optional<std::vector<std::uint8_t>> HandleBytes(const void* handle) const;

    // The callbacks reach the services of the run through this.
    static PluginHostServices* Current();

    std::map<std::int32_t, std::vector<std::uint8_t>> buffers;
    std::map<PluginHandleRecord*, std::size_t> handles;
    PluginHostLink link;

private:
    PluginBufferProcs m_bufferProcs{};
    PluginHandleProcs m_handleProcs{};
    PluginResourceProcs m_resourceProcs{};
    PluginPropertyProcs m_propertyProcs{};
    PluginImageServicesProcs m_imageServices{};
    PluginPlatformData m_platformData{};
};

#pragma once
// One run of a filter plug-in over an image in memory: the record the host fills, the
// selectors in their order (parameters unless repeating, prepare, start, continue until the
// plug-in empties its rectangles, finish), and the result written back into the image through
// the selection mask. Every rectangle and plane the plug-in asks for is checked against the
// buffers and the image before anything is copied.
#include "src/filters/plugins/PluginRunChannel.h"
#include "src/filters/plugins/host/PluginHostServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct PluginRunImage {
    std::uint8_t* pixels = nullptr; // blue, green, red, alpha; rows without padding
    std::int32_t width = 0;
    std::int32_t height = 0;
    const std::uint8_t* mask = nullptr; // one byte a pixel, or none
};

// Releases a buffer's mapping.
struct PluginRunUnmap {
    std::size_t size = 0;
    void operator()(std::uint8_t* bytes) const;
};

// A buffer handed to the plug-in, in its own mapping on large pages where the system offers
// them: its first touch is most of a whole-image copy's cost. Its bytes are left as they
// come (zero): each call fills what the plug-in asked for.
struct PluginRunBuffer {
    std::unique_ptr<std::uint8_t[], PluginRunUnmap> bytes;
    std::size_t size = 0;
    std::uint8_t* data() const { return bytes.get(); }
    // False when the memory cannot be had.
    bool Allocate(std::size_t bytes);
};

class PluginFilterRun {
public:
    PluginFilterRun(PluginEntryPoint entry, const PluginRunRequest& request, PluginRunImage image,
                    PluginHostServices& services);

    // Hands the blocks an earlier run left to the plug-in, runs it and answers its result.
    std::int16_t Run(const std::vector<std::uint8_t>& parameters, const std::vector<std::uint8_t>& data);
    // The blocks to keep for the next run: the contents of the parameters handle and of the
    // data value, when they are handles made by this host.
    std::vector<std::uint8_t> ParametersBlock() const;
    std::vector<std::uint8_t> DataBlock() const;

    // The advance-state callback of the run in progress.
    std::int16_t AdvanceState();

private:
    struct Copy {
        PluginRect rect{};
        std::int32_t lo = 0, hi = 0;
        std::int32_t step = 1;
        std::int32_t rowBytes = 0;
    };

    std::int16_t Call(std::int16_t selector);
    std::int16_t CallParameters();
    std::int16_t RunFilter();
    std::int16_t Prepare();
    std::int16_t Start();
    std::int16_t Finish(std::int16_t error);
    void FreeBuffers();
    void FillCallbacks();
    std::int32_t InputStep() const;
    std::int32_t MaskStep() const;
    Copy InputCopy(std::int32_t step) const;
    Copy OutputCopy(std::int32_t step) const;
    Copy MaskCopy(const PluginRect& rect, std::int32_t step) const;
    // False, copying nothing, when the rectangle or planes do not fit the buffer.
    bool Fits(const Copy& copy, std::size_t bufferSize, bool planes) const;
    // Copies the planes of the copy's rectangle from the image into the buffer, or back.
    bool CopyPlanes(std::uint8_t* image, PluginRunBuffer& buffer, const Copy& copy, bool toBuffer) const;
    bool MaskToBuffer(const Copy& copy);
    // Writes the pending output (or the copy given when none is pending) back: 0, or the
    // parameter error when it does not fit, or memory full when the original cannot be kept.
    // The last write-back of a run, after which nothing reads the input again, may go
    // straight into the image.
    std::int16_t WriteBack(const std::optional<Copy>& current, bool last);
    // The picture the output is written into: the image itself until a write-back must leave
    // the original for later input, then a copy of it.
    std::uint8_t* Working();
    // False when there is no memory for the copy.
    bool KeepOriginal();
    void BlendResult();

    PluginEntryPoint m_entry;
    PluginRunRequest m_request;
    PluginRunImage m_image;
    PluginHostServices& m_services;
    PluginFilterRecord m_record{};
    intptr_t m_data = 0;
    std::int16_t m_planes = 3;
    bool m_transparency = false;
    PluginRunBuffer m_input, m_output, m_maskBuffer;
    std::vector<std::uint8_t> m_working; // empty while the output goes straight into the image
    std::optional<Copy> m_pending;
};

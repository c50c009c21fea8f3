#pragma once
// CPluginFilter: one plug-in entry bound to a run on a bitmap: it turns the bitmap into the
// 32-bit image a run works on, passes the filter rectangle and selection mask, and turns the
// result back. It is stored by the category and name of its plug-in, with the blocks the
// plug-in left (CPluginParams), which the next run of the stored filter is given.
#include "platform/afx/Object.h"
#include "platform/win/Geometry.h"
#include "src/filters/plugins/PluginRun.h"

#include <memory>
#include <string>

class CAdobePlugin;
class CEffectFilterProgress;
namespace Kernel {
class CBaseBitmap;
}

class CPluginParams : public CObject {
    DECLARE_SERIAL(CPluginParams)
public:
    static constexpr int kSchema = 13;
    static constexpr std::size_t kRecordBytes = 552;

    CPluginParams() = default;
    explicit CPluginParams(PluginStoredBlocks blocks) : m_blocks(std::move(blocks)) {}

    // Schema byte, the record's 552 bytes, the data value (32 bits), then the parameters and
    // the data block, each a 32-bit length and its bytes. The record and data value are
    // written as zeros: they hold addresses of a finished run, which mean nothing later.
    // Blocks longer than 64 MB are refused with the archive's exception.
    void Serialize(CArchive& ar) override;
    const PluginStoredBlocks& GetBlocks() const { return m_blocks; }

private:
    PluginStoredBlocks m_blocks;
};

class CPluginFilter : public CObject {
    DECLARE_SERIAL(CPluginFilter)
public:
    static constexpr int kSchema = 13;
    // The result when there is no plug-in or no usable bitmap.
    static constexpr int kNothingToRun = 1;

    CPluginFilter() = default;
    explicit CPluginFilter(CAdobePlugin* plugin);
    ~CPluginFilter() override;

    // Entry, names, repeat flag and a copy of the parameter block; not the rectangle or mask.
    virtual void CopyFrom(const CPluginFilter& other);
    // After reading, the plug-in is the list's entry of the stored category and name, or none.
    void Serialize(CArchive& ar) override;

    CAdobePlugin* GetPlugin() const { return m_plugin; }
    const CPluginParams* GetParams() const { return m_params.get(); }
    void SetRepeat(bool repeat) { m_repeat = repeat; }
    void SetSelectionRect(const CRect& rect) { m_rect = rect; }
    // One byte a pixel, the bitmap's size; not owned. Null: no selection.
    void SetMask(const BYTE* mask) { m_mask = mask; }
    bool SupportsGreyscale() const;
    bool SupportsRGB() const;
    void SetImageMode(int mode) { m_settings.imageMode = mode; }
    void SetBackgroundColour(COLORREF colour) { m_settings.background = colour; }
    void SetTransparency(bool transparency) { m_settings.transparency = transparency; }
    // How long the runner may stall in the middle of talking to the program (kPluginTimeLimit).
    void SetTimeLimit(std::chrono::milliseconds limit) { m_settings.timeLimit = limit; }

    // Runs the plug-in on a bitmap of 8, 16, 24 or 32 bits a pixel: 0 on success (the bitmap
    // then holds the result and the parameter block what the plug-in left), the run's error
    // code (the bitmap unchanged), or kNothingToRun.
    int Apply(Kernel::CBaseBitmap& bitmap, CEffectFilterProgress* progress);

private:
    CAdobePlugin* m_plugin = nullptr;
    std::string m_category;
    std::string m_name;
    bool m_repeat = false;
    std::unique_ptr<CPluginParams> m_params;
    CRect m_rect;
    const BYTE* m_mask = nullptr;
    PluginRunSettings m_settings;
};

#pragma once
// ExportOptions: the settings of one export (the library's export settings) plus the
// program's own: the trace export's tolerance and smoothness and whether a PSD export keeps
// the layers. The settings are remembered per export filter in the registry.
#include "platform/gdi/filters/Filter.h"

#include <memory>
#include <string_view>

class ExportOptions : public OndixGDI::Filter::tagExportInfo {
public:
    static constexpr int kDefaultTraceTolerance = 25;

    ExportOptions() = default;
    explicit ExportOptions(const OndixGDI::Filter::tagExportInfo& info) : tagExportInfo(info) {}
    ExportOptions(const ExportOptions&) = default;
    ExportOptions& operator=(const ExportOptions&) = default;
    ~ExportOptions() override = default;

    // Takes the library settings; the program's own come along only from another ExportOptions.
    ExportOptions& operator=(const OndixGDI::Filter::tagExportInfo& info);
    std::unique_ptr<ExportOptions> Clone() const { return std::make_unique<ExportOptions>(*this); }

    // The values of a registry section of the application's user registry.
    void SaveToRegistry(std::string_view section) const;
    // Starts from the export filter's defaults, reads what the section holds and brings the
    // result within what the filter can write.
    void LoadFromRegistry(std::string_view section);

    int traceTolerance = kDefaultTraceTolerance;
    int traceSmoothness = 0;
    bool includeLayers = false;
};

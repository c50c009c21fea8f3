#pragma once
// Per-call settings records of the graphics library's import filters. A record is handed to a
// filter as its base type; filters look for the kinds they understand by run-time type.
namespace OndixGDI::Filter {

struct tagImportInfo {
    virtual ~tagImportInfo() = default;
};

} // namespace OndixGDI::Filter

// Texts of the HDR workers.
#include "src/hdr/HdrStrings.h"

#include "src/hdr/HdrThread.h"

const OCResourceModule* HdrStrings::Module()
{
    // Built once, on the first call, and kept until the program ends, so the returned pointer
    // stays valid for callers that hold on to it.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {Aligning, "Aligning images..."},
        {Inferring, "Inferring film response curve..."},
        {Building, "Building HDR image..."},
        {ToneMapping, "Tone mapping..."},
    });
    return &module;
}

std::string HdrStrings::Text(UINT id)
{
    return OCResString(id, Module()).str();
}

std::string HdrStrings::StageText(int stage)
{
    // Stage numbers and text ids are separate numberings (stage 2 is text 280), hence the explicit
    // mapping.
    switch (stage) {
    case CHdrThread::kStageAligning: return Text(Aligning);
    case CHdrThread::kStageInferring: return Text(Inferring);
    case CHdrThread::kStageBuilding: return Text(Building);
    case CHdrThread::kStageToneMapping: return Text(ToneMapping);
    default: return {};
    }
}

// The script host's regression image and the cost of a script call.
//
//   regression_image make FILE       writes FILE: the flattened pixels (raw R G B A rows) of
//                                    a four-layer 4000 x 3000 document, the layers as the
//                                    native-format benchmarks make them
//   regression_image image RUNS      records the document's regression image RUNS times and
//                                    prints the median CPU seconds of one (flatten and PNG at
//                                    maximum compression) as "cpu_seconds=<s>" and "bytes=<n>"
//   regression_image calls N         N opacity changes on a 100 x 100 document, once through
//                                    the Lua binding with its command session, once as the
//                                    same commands run directly; prints both times per call
#include "bench/TenLayerDocument.h"
#include "platform/regression/LuaManager.h"
#include "platform/regression/LuaSession.h"
#include "platform/regression/RegressionTypesOpen.h"
#include "platform/regression/ScriptCore.h"
#include "src/commands/layers/stack/LayerPropertiesCmds.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/scripting/automation/testing/TestAutomationHost.h"
#include "src/scripting/host/ScriptHost.h"
#include "src/scripting/lua/ScriptAppProxy.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace {

constexpr int kLayers = 4;

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Four of the benchmark layers, the upper ones transparent and partly faded, in a document of
// the host's template.
CTavrinDoc* MakeDocument(CTestAutomationHost& host)
{
    host.docTemplate.SetNewDocParams(CDocParams(1, TenLayerDocument::kCanvas.cx, TenLayerDocument::kCanvas.cy, 96.0, 0, 8, 2, 0));
    CTavrinDoc* doc = host.CreateNewDocument(false);
    if (!doc) return nullptr;
    while (doc->GetLayerCount() > 0) doc->RemoveLayer(doc->GetLayer(0), false);
    for (int i = 0; i < kLayers; ++i) {
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(TenLayerDocument::kCanvas, ColourMode::RGB, 8, i > 0);
        TenLayerDocument::FillLayer(*layer->GetBitmap(), i);
        layer->SetOpacity(unsigned(100 - 15 * i));
        doc->AddLayer(std::move(layer), true);
    }
    return doc;
}

bool Make(const char* path)
{
    CLumivexFilterManager::GetInstance();
    CTestAutomationHost host;
    CTavrinDoc* doc = MakeDocument(host);
    const Kernel::CPtr<LockedBitmap> flat = doc ? CDocumentFlattener(doc).FlattenToBitmap() : nullptr;
    FILE* file = flat ? std::fopen(path, "wb") : nullptr;
    if (!file) return false;
    bool written = true;
    for (int y = 0; y < flat->Height() && written; ++y)
        written = std::fwrite(flat->GetRow(y), 4, size_t(flat->Width()), file) == size_t(flat->Width());
    return std::fclose(file) == 0 && written;
}

bool Image(int runs)
{
    CLumivexFilterManager::GetInstance();
    const std::filesystem::path results = std::filesystem::temp_directory_path() / ("regression-image-" + std::to_string(getpid()));
    CTestAutomationHost host;
    CTavrinDoc* doc = MakeDocument(host);
    if (!doc) return false;
    OndixRegression::ScriptCore core(results, {});
    CScriptAppProxy app(core, &host);
    const CScriptDocProxy proxy(new CScriptDocHandle(app, *doc, 0));
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        const double start = CpuSeconds();
        if (proxy.SaveRegressionImage("bench").IsEmpty()) return false;
        seconds.push_back(CpuSeconds() - start);
    }
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(results))
        if (entry.path().extension() == ".png") bytes = entry.file_size();
    std::filesystem::remove_all(results);
    std::sort(seconds.begin(), seconds.end());
    std::printf("bytes=%ju\ncpu_seconds=%.6f\n", bytes, seconds[seconds.size() / 2]);
    return true;
}

bool Calls(int n)
{
    CLumivexFilterManager::GetInstance();
    CTestAutomationHost host;
    OndixRegression::ScriptCore core(std::filesystem::temp_directory_path() / "regression-calls-unused", {});
    OndixRegression::LuaManager manager;
    RegisterScriptBindings(manager);
    manager.RegisterBindingFunc(OndixRegression::OpenRegressionTypes);
    OndixRegression::LuaSession session(&manager, std::chrono::seconds(600));
    auto caddy = CreateScriptStateCaddy(core, &host);
    caddy->Publish(session);
    std::string error;
    if (!session.Run("doc = app:CreateDocument(CSize(100, 100)) doc:SetCmdStackMaxSize(0)", "setup", error)) return false;
    double start = CpuSeconds();
    if (!session.Run("for i = 1, " + std::to_string(n) + " do doc:CmdSetLayerOpacity(i % 100) end", "calls", error)) return false;
    const double scripted = CpuSeconds() - start;

    CTavrinDoc* doc = host.docTemplate.GetDocument(0);
    start = CpuSeconds();
    for (int i = 1; i <= n; ++i) {
        Kernel::CPtr<CCmd> command = new CSetLayerOpacityCmd(i % 100);
        command->SetDocument(doc);
        command->SetInteractive(false);
        CmdSession(doc).Execute(command);
    }
    const double direct = CpuSeconds() - start;
    std::printf("script_call_us=%.2f\ndirect_call_us=%.2f\n", scripted / n * 1e6, direct / n * 1e6);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    bool done = false;
    if (mode == "make" && argc == 3) done = Make(argv[2]);
    else if (mode == "image" && argc == 3) done = Image(std::max(1, std::atoi(argv[2])));
    else if (mode == "calls" && argc == 3) done = Calls(std::max(1, std::atoi(argv[2])));
    else std::fprintf(stderr, "usage: regression_image make FILE | image RUNS | calls N\n");
    return done ? 0 : 1;
}

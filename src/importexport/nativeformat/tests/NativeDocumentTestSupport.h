#pragma once
// The fixture of the native-format tests: documents to save, loading them back, and copies
// of a saved archive with entries edited or dropped.
#include "src/importexport/nativeformat/NativeDocument.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCMessage.h"
#include "platform/common/XMLForks.h"
#include "platform/kernel/Variant.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <gtest/gtest.h>

#include <functional>

class NativeDocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    void TearDown() override { OCSetMessageHandler({}); }

    std::filesystem::path Path(const char* name) const { return folder / name; }

    // A document of one opaque layer of the colour, at the canvas or at another size.
    static std::unique_ptr<CTavrinDoc> NewDocument(CSize canvas, int colourMode = ColourMode::RGB, int bits = 8,
                                                   CSize layerSize = CSize(), DWORD colour = 0xFFFFFFFF)
    {
        auto doc = std::make_unique<CTavrinDoc>();
        doc->SetSize(canvas);
        doc->SetColourMode(colourMode);
        doc->SetBitsPerChannel(bits);
        auto layer = std::make_unique<CLayer>();
        layer->SetName("Background");
        layer->CreateBitmap(layerSize.cx ? layerSize : canvas, colourMode, bits, false);
        layer->GetBitmap()->Clear(colour);
        doc->AddLayer(std::move(layer), true);
        return doc;
    }

    static std::unique_ptr<CTavrinDoc> Load(const std::filesystem::path& path)
    {
        auto doc = std::make_unique<CTavrinDoc>();
        return CNativeDocument(*doc).LoadFromFile(path) ? std::move(doc) : nullptr;
    }

    // The forks of a saved file.
    static Kernel::CPtr<OCClassPropertySession> Forks(const std::filesystem::path& path)
    {
        OCCompressionArchive archive;
        auto session = OCClassPropertySession::Create();
        if (!archive.OpenArchive(path) || XMLLoadAllForksFromArchive(*session, archive) < 0) return nullptr;
        return session;
    }

    static bool HasEntry(const std::filesystem::path& path, const char* name)
    {
        OCCompressionArchive archive;
        return archive.OpenArchive(path) && archive.HasFile(name);
    }

    // Whether the first stored layer carries its pixels.
    static bool StoredLayerHasPixels(const std::filesystem::path& path)
    {
        auto session = Forks(path);
        IClassProperty* list = session ? session->OpenFork(CNativeDocument::kLayerFork, false)->GetChild("Layer") : nullptr;
        return list && !list->GetItems().empty() && list->GetItems()[0]->GetChild("Bitmap");
    }

    // A copy of a saved file in the form older versions wrote: every picture the forks refer
    // to as a stream of its own is a base 64 blob in the fork itself, and the streams go.
    static void InlinePictures(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        OCCompressionArchive source, target;
        ASSERT_TRUE(source.OpenArchive(from));
        ASSERT_TRUE(target.CreateArchive(to));
        const std::string reference = "<value name=\"Image\" type=\"string\">", close = "</value>";
        for (const std::string& name : source.GetFileNames()) {
            if (name.starts_with("streams/")) continue;
            std::vector<BYTE> bytes;
            ASSERT_TRUE(source.Extract(name, bytes));
            std::string text(bytes.begin(), bytes.end());
            for (size_t at = text.find(reference); name.starts_with("forks/") && at != std::string::npos;
                 at = text.find(reference, at + 1)) {
                const size_t begin = at + reference.size(), end = text.find(close, begin);
                const std::string stream = text.substr(begin, end - begin);
                std::vector<BYTE> picture;
                ASSERT_TRUE(source.Extract(stream, picture));
                text.replace(at, end + close.size() - at,
                             "<node name=\"Image\"><attr name=\"Extension\" value=\"" +
                                 stream.substr(stream.rfind('.') + 1) + "\" /><value name=\"Value\" type=\"blob\">" +
                                 CVariant(picture).ToText() + "</value></node>");
            }
            target.AddFile(name, std::string_view(text));
        }
        ASSERT_TRUE(target.CloseArchive());
    }

    // A copy of an archive, each entry's bytes passed through edit (which may drop it).
    static void Rewrite(const std::filesystem::path& from, const std::filesystem::path& to,
                        const std::function<bool(const std::string&, std::vector<BYTE>&)>& edit)
    {
        OCCompressionArchive source, target;
        ASSERT_TRUE(source.OpenArchive(from));
        ASSERT_TRUE(target.CreateArchive(to));
        for (const std::string& name : source.GetFileNames()) {
            std::vector<BYTE> bytes;
            ASSERT_TRUE(source.Extract(name, bytes));
            if (edit(name, bytes)) target.AddFile(name, bytes);
        }
        ASSERT_TRUE(target.CloseArchive());
    }

    ScratchFolder folder;
    std::vector<std::string> messages;
};

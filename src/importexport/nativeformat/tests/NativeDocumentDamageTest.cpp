// Damaged native documents: every entry of a saved document altered, and the archive itself
// cut short or lying about its sizes. Each is refused, or opens as a document that can be
// drawn and saved again.
#include "src/importexport/nativeformat/tests/NativeDocumentTestSupport.h"

#include "src/document/channels/SelectionChannel.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/mesh/Mesh.h"
#include "src/util/region/Region.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"
#include "src/document/flattener/DocumentFlattener.h"

#include "platform/common/XMLForks.h"
#include "platform/kernel/AllocationCap.h"

#include <set>

namespace {

using Edit = std::function<bool(const std::string&, std::vector<BYTE>&)>;

constexpr const char* kDocumentEntry = "forks/document.xml";
constexpr const char* kLayerEntry = "forks/Layer.xml";
// The opening of a top-level layer's element in the "Layer" fork.
constexpr const char* kTopLevelLayer = "\n  <node name=\"Item\">";

// An edit of one entry's text; the other entries pass unchanged. An edit that leaves the
// text as it was damages nothing: the case would pass without testing.
Edit Change(const char* entry, std::function<void(std::string&)> change)
{
    // An Edit answers whether the entry is kept: true writes it with its bytes as they now are,
    // false leaves it out of the new file. Text edits answer true even for the entries they pass
    // by.
    return [entry, change](const std::string& name, std::vector<BYTE>& bytes) {
        if (name != entry) return true;
        std::string text(bytes.begin(), bytes.end());
        change(text);
        EXPECT_NE(text, std::string(bytes.begin(), bytes.end())) << "the edit of " << entry << " changed nothing";
        bytes.assign(text.begin(), text.end());
        return true;
    };
}

// Replaces the nth occurrence (counted from 0) of a text in the entry.
Edit Replace(const char* entry, std::string from, std::string to, int nth = 0)
{
    // With nth 1, value="CLayer" picks the masked layer, as the background has the first one. When
    // the text is not found, the assertion leaves just this inner function, and the check in
    // Change reports the unchanged entry as well.
    return Change(entry, [from, to, nth](std::string& text) {
        size_t at = text.find(from);
        for (int i = 0; i < nth && at != std::string::npos; ++i) at = text.find(from, at + 1);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    });
}

// Replaces every occurrence of a text in the entry.
Edit ReplaceAll(const char* entry, std::string from, std::string to)
{
    return Change(entry, [from, to](std::string& text) {
        // The search goes on behind the inserted text. Replacing "{" by "{0" would otherwise find
        // the same brace again and never end.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    });
}

// The start of a value element's text: its name, its type and its content.
std::string Value(const std::string& name, const std::string& type, const std::string& content)
{
    // The closing tag is left out on purpose, so a match is a prefix: content "8" would also match
    // a value of 80. What follows the match stays in the text and closes the replacement.
    return "\"" + name + "\" type=\"" + type + "\">" + content;
}

// Group layers nested inside one another in place of the group's child.
Edit NestedGroups(int depth)
{
    // Each level opens two nodes, the item and its list, so a depth of 100 adds 200 nested nodes
    // and a depth of 200 adds 400. The first must still be read and the second must be refused for
    // its depth alone.
    return Change(kLayerEntry, [depth](std::string& text) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<node name=\"Item\"><attr name=\"Class\" value=\"CCompositeLayer\"/><node name=\"Layers\">";
            close += "</node></node>";
        }
        // The opening tag is 20 characters long, so the insertion point lies directly behind it,
        // ahead of what the list already holds.
        const size_t at = text.find("<node name=\"Layers\">") + 20;
        text.insert(at, open + close);
    });
}

// The text of the nth element (counted from 0) that starts with the opening text.
std::pair<size_t, size_t> ElementAt(const std::string& text, const std::string& opening, int nth = 0)
{
    // Returns the offset and length of the element, or npos and 0 when there are too few matches.
    // The element has to start its own line, since its end is found by the indentation.
    size_t begin = text.find(opening);
    for (int i = 0; i < nth && begin != std::string::npos; ++i) begin = text.find(opening, begin + 1);
    if (begin == std::string::npos) return {std::string::npos, 0};
    // For kTopLevelLayer the "<" is at index 3, after the line break and two spaces, so the
    // returned range starts at the tag and leaves out its indentation.
    begin += opening.find('<'); // an opening may start with the line's beginning
    // Elements of the forks are either empty (<node .../>) or close at the same indentation.
    const size_t lineStart = text.rfind('\n', begin) + 1;
    // Nested elements are indented deeper, so the first closing tag on a line with exactly this
    // indentation is the element's own. Without the indentation in the search, the end of a child
    // would cut the element short.
    const std::string indent = text.substr(lineStart, begin - lineStart);
    const size_t selfClosing = text.find('>', begin);
    if (text[selfClosing - 1] == '/') return {begin, selfClosing + 1 - begin};
    const std::string closing = "\n" + indent + "</node>";
    const size_t end = text.find(closing, begin) + closing.size();
    return {begin, end - begin};
}

// Each test starts from a freshly saved rich.Vxd. Run writes an edited copy as bad.Vxd, loads it,
// compares the result with the expected outcome and hands a document that opened to Use. A case
// therefore fails in two ways: by the wrong outcome, or by a document that opens but cannot be
// drawn, saved or converted.
class NativeDocumentDamage : public NativeDocumentTest {
protected:
    // A small animated document with every part: a background, a masked layer with a mesh
    // and a vector mask, a group, a channel, a path and two frames.
    static std::unique_ptr<CTavrinDoc> RichDocument()
    {
        // The numbers in this document are what the edits search for in the saved text, so
        // changing one here breaks cases far below. The canvas is found as ">12,10<", the masked
        // layer's size as ">6,5<", its offset as "1 0 0 1 2 3", and the frame opacity as ">50<".
        auto doc = NewDocument(CSize(12, 10), ColourMode::RGB, 8, CSize(), 0xFF336699);
        auto layer = std::make_unique<CLayer>();
        layer->SetName("Masked");
        layer->CreateBitmap(CSize(6, 5), ColourMode::RGB, 8, true);
        layer->GetBitmap()->Clear(0x80FF0000);
        layer->Offset(CPoint(2, 3));
        layer->SetMask(std::make_unique<CRegion>(8));
        // The mask starts at (3, 3), which the saved text shows as "1 0 0 1 3 3". It differs from
        // the layer's offset (2, 3), so that an edit can reach one without the other.
        layer->GetMask()->Create(CRect(3, 3, 6, 6), 200, 8);
        layer->SetMaskEnabled(true);
        CMesh mesh;
        mesh.CreateGrid(1, 2);
        layer->SetMesh(&mesh);
        layer->SetPath(std::make_unique<CPath>());
        doc->AddLayer(std::move(layer), true);
        auto group = std::make_unique<CCompositeLayer>();
        group->SetName("Group");
        auto child = std::make_unique<CLayer>();
        child->CreateBitmap(CSize(3, 3), ColourMode::RGB, 8, true);
        child->GetBitmap()->Clear(0xFF00FF00);
        group->AddLayer(std::move(child));
        doc->AddLayer(std::move(group), false);
        auto channel = std::make_unique<CSelectionChannel>();
        channel->SetName("Channel");
        channel->SetChannelId(1000);
        doc->AddChannel(std::move(channel));
        doc->AddPath(std::make_unique<CPathObject>(std::make_unique<CPath>()));
        doc->SetAnimated(true);
        for (DWORD delay : {10u, 20u}) {
            auto frame = std::make_unique<CFrame>();
            frame->SetDelay(delay);
            frame->AddItem(*doc->GetLayer(0), 0, 0, 100, 0, nullptr, true, true, CPoint());
            // The masked layer sits at (1, 1) in the first frame and at (2, 1) in the second,
            // because the delay is divided by 10. The position ">2,1<" thus points to the second
            // frame, and a test can tell the frames apart after loading.
            frame->AddItem(*doc->GetLayer(1), int(delay / 10), 1, 50, 0, nullptr, true, true, CPoint(3, 3));
            doc->AddFrame(std::move(frame));
        }
        // With one selected layer the reader also sets the current layer, so loading this document
        // takes that path too.
        doc->GetSelectedLayers().AddLayer(doc->GetLayer(1), true);
        return doc;
    }

    // What the program does with a document it has opened: draws it, shows its frames and
    // saves it again.
    void Use(CTavrinDoc& doc)
    {
        // Nothing here looks at the pixels drawn. The point is that drawing comes to an end
        // without a crash, whatever odd values the document has kept.
        CDocumentFlattener flattener(&doc);
        flattener.FlattenOnWhite(true, true);
        for (int i = 0; i < doc.GetFrameCount(); ++i) flattener.RenderFrameOnWhite(doc.GetFrame(i), true);
        EXPECT_TRUE(CNativeDocument(doc).SaveToFile(Path("again.Vxd")));
        // Saving must not produce a file that the reader itself refuses, so values accepted from
        // the damaged file have to survive a second round.
        EXPECT_NE(Load(Path("again.Vxd")), nullptr) << "a document that opened saves and opens again";
        // Applying masks and converting to 16 bits change the layers, so this comes after the
        // save. The document keeps its own depth, and the last flattening has to cope with layers
        // that may differ from it.
        for (int i = 0; i < doc.GetLayerCount(); ++i) {
            CLayer* layer = doc.GetLayer(i);
            layer->ApplyMask();
            layer->ConvertFormat(doc.GetColourMode(), 16);
        }
        flattener.FlattenOnWhite(false, true);
    }

    // Refused as a whole, opened without the damaged layer "Masked", or either way as long as
    // the document that opens can be used.
    enum Outcome { kRefused, kLayerLeftOut, kAny };
    // The text in what names the case in a failure message. With kAny nothing is demanded of the
    // load itself, just that a document that opens gets through Use.
    struct Case {
        std::string what;
        Edit edit;
        Outcome outcome;
    };

    // Loads the saved rich document (or another file) through each case's edit; a document
    // that opens is used.
    template <class Cases>
    void Run(const Cases& cases, const char* file = "rich.Vxd")
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // An edit that misses every entry (one renamed by the writer) damages nothing either.
            bool damaged = false;
            // All cases share bad.Vxd, each one writing it anew from the untouched source file, so
            // damage does not add up from case to case.
            Rewrite(Path(file), Path("bad.Vxd"), [&](const std::string& name, std::vector<BYTE>& bytes) {
                const std::vector<BYTE> before = bytes;
                const bool kept = c.edit(name, bytes);
                // An entry left out counts as damage even though its bytes are the same. The flag
                // gathers over all entries, because an edit usually touches a single one.
                damaged = damaged || !kept || bytes != before;
                return kept;
            });
            // A fatal check here leaves Run, so the cases after the failed one are not tried.
            ASSERT_TRUE(damaged) << "the edit changed no entry";
            auto doc = Load(Path("bad.Vxd"));
            if (c.outcome == kRefused) {
                EXPECT_EQ(doc, nullptr);
            } else if (c.outcome == kLayerLeftOut) {
                ASSERT_NE(doc, nullptr);
                // The background and the group remain of the three layers. The loss of one list
                // item must not take its neighbours with it.
                EXPECT_EQ(doc->GetLayerCount(), 2);
                EXPECT_EQ(doc->FindLayerByName("Masked"), nullptr);
            }
            if (doc) Use(*doc);
        }
    }

    void SetUp() override
    {
        NativeDocumentTest::SetUp();
        // When this fatal check fails, the test body is not run, so no test works on a missing
        // file.
        ASSERT_TRUE(CNativeDocument(*RichDocument()).SaveToFile(Path("rich.Vxd")));
        // The same document with its pictures inside the layer fork, for the cases that damage
        // pixels stored as text.
        InlinePictures(Path("rich.Vxd"), Path("rich-inline.Vxd"));
    }

    // An edit of the picture stream that the "Masked" layer refers to.
    Edit ChangeMaskedPicture(std::function<bool(std::vector<BYTE>&)> change)
    {
        // The entry's name is looked up in the saved file, since the writer chooses it. The search
        // goes to the layer's name first and then to the next image reference, as the background's
        // picture comes earlier in the fork.
        std::vector<BYTE> fork;
        OCCompressionArchive archive;
        // These checks cannot be fatal ones, because a fatal check needs a function that returns
        // nothing and this one returns an Edit.
        EXPECT_TRUE(archive.OpenArchive(Path("rich.Vxd")) && archive.Extract(kLayerEntry, fork));
        const std::string text(fork.begin(), fork.end()), reference = "\"Image\" type=\"string\">";
        const size_t begin = text.find(reference, text.find("Masked")) + reference.size();
        const std::string stream = text.substr(begin, text.find('<', begin) - begin);
        EXPECT_TRUE(stream.starts_with("streams/")) << stream;
        return [stream, change](const std::string& name, std::vector<BYTE>& bytes) {
            // Other entries are kept unchanged. For the wanted one the result of change decides,
            // so answering false removes the picture from the file.
            return name != stream || change(bytes);
        };
    }
};

} // namespace

TEST_F(NativeDocumentDamage, AlteredLayerForkIsRefusedOrOpensAsAUsableDocument)
{
    // The masked layer's transform as saved: no scaling or rotation, moved by 2 and 3. The
    // background has no such offset, so the text finds the right layer.
    const std::string masked = "1 0 0 1 2 3";
    // The outcomes follow the kind of damage. Text that does not parse as its declared type, such
    // as "6;5" for a size, refuses the file. A well-formed size or transform that puts the layer
    // beyond the coordinates costs that layer alone. Where the reader may either repair or drop
    // something, kAny leaves the choice open and relies on Use.
    const Case cases[] = {
        {"negative size", Replace(kLayerEntry, ">6,5<", ">-6,5<"), kLayerLeftOut},
        {"size beyond the stored coordinates", Replace(kLayerEntry, ">6,5<", ">6,2000000000<"), kLayerLeftOut},
        {"size that disagrees with the pixels", Replace(kLayerEntry, ">6,5<", ">600,500<"), kAny},
        {"size of the wrong type", Replace(kLayerEntry, "type=\"size\">6,5<", "type=\"int\">6<"), kAny},
        {"size that is not a size", Replace(kLayerEntry, "type=\"size\">6,5<", "type=\"size\">6;5<"), kRefused},
        {"transform far away", Replace(kLayerEntry, masked, "1 0 0 1 2e9 3"), kLayerLeftOut},
        {"transform that is not finite", Replace(kLayerEntry, masked, "nan 0 0 1 2 3"), kLayerLeftOut},
        {"transform that scales beyond the coordinates", Replace(kLayerEntry, masked, "1e300 0 0 1 2 3"),
         kLayerLeftOut},
        {"transform that is flat", Replace(kLayerEntry, masked, "0 0 0 0 2 3"), kAny},
        {"transform of the wrong type", Replace(kLayerEntry, "type=\"string\">" + masked, "type=\"int\">7"), kAny},
        {"opacity below zero", Replace(kLayerEntry, Value("Opacity", "int", "100"), Value("Opacity", "int", "-5")),
         kAny},
        {"opacity huge",
         ReplaceAll(kLayerEntry, Value("Opacity", "int", "100"), Value("Opacity", "uint", "4294967295")), kAny},
        {"effects origin at the integer limit", Replace(kLayerEntry, ">1022,1021<", ">-2147483648,1021<"),
         kLayerLeftOut},
        {"state with every bit", ReplaceAll(kLayerEntry, Value("State", "int", "9"), Value("State", "int", "-1")),
         kAny},
        {"link group at the integer limit", ReplaceAll(kLayerEntry, ">-1<", ">2147483647<"), kAny},
        {"blend mode unknown",
         Replace(kLayerEntry, "<value name=\"Name\" type=\"string\">Masked</value>",
                 "<value name=\"BlendMode\" type=\"string\">Sparkle</value>"),
         kAny},
        {"pixels of another format",
         ReplaceAll(kLayerEntry, "{A2B93EB1-5A05-4B71-9A18-A4ACF175642A}", "{00000000-5A05-4B71-9A18-A4ACF175642A}"),
         kAny},
        {"pixels of an unknown colour order", Replace(kLayerEntry, ">Grey<", ">Purple<"), kAny},
        {"PNG pixels said to be CMYK", Replace(kLayerEntry, ">Grey<", ">CMYK<"), kAny},
        {"raw pixels with a size larger than their bytes",
         Change(kLayerEntry,
                [](std::string& text) {
                    const size_t at = text.find("<value name=\"ColourOrder\" type=\"string\">Grey</value>");
                    // The claimed picture would need 30000 x 30000 x 4 bytes, or 3,600,000,000.
                    // That is above the largest signed 32-bit number and far above the bytes
                    // stored, so a size check done in int would be caught here.
                    text.replace(at, 53,
                                 "<value name=\"ColourOrder\" type=\"string\">CMYK</value>"
                                 "<value name=\"ClipWidth\" type=\"int\">30000</value>"
                                 "<value name=\"ClipHeight\" type=\"int\">30000</value>"
                                 "<value name=\"BPP\" type=\"int\">32</value>");
                }),
         kAny},
        {"mask extent at the integer limits", Replace(kLayerEntry, ">0,0,0,0<", ">-2147483648,0,2147483647,10<"), kAny},
        {"mask extent larger than any canvas", Replace(kLayerEntry, ">0,0,0,0<", ">0,0,1000000,1000000<"), kAny},
        {"mask depth that no mask has",
         Replace(kLayerEntry, Value("BitDepth", "int", "8"), Value("BitDepth", "int", "7")), kAny},
        {"mask default beyond a byte",
         Replace(kLayerEntry, Value("DefaultColour", "uint", "0"), Value("DefaultColour", "uint", "300")), kAny},
        {"mask far away", Replace(kLayerEntry, "1 0 0 1 3 3", "1 0 0 1 3 3e12"), kAny},
        {"mesh node linked to itself", Replace(kLayerEntry, ">2,6,0,0<", ">1,1,1,1<"), kAny},
        {"mesh nodes sharing an id", Replace(kLayerEntry, Value("NodeId", "uint", "2"), Value("NodeId", "uint", "1")),
         kAny},
        {"mesh point that is not finite", Replace(kLayerEntry, ">0.5 0<", ">nan inf<"), kAny},
        {"mesh head that is no node", Replace(kLayerEntry, Value("HeadId", "uint", "1"), Value("HeadId", "uint", "99")),
         kAny},
        {"layer of a class that is no layer", Replace(kLayerEntry, "value=\"CLayer\"", "value=\"CRegion\"", 1), kAny},
        {"layer of a class that is unknown", Replace(kLayerEntry, "value=\"CLayer\"", "value=\"CNoSuchLayer\"", 1),
         kAny},
        {"layer of the document's class", Replace(kLayerEntry, "value=\"CLayer\"", "value=\"CTavrinDoc\"", 1), kAny},
        {"layer of a frame's class", Replace(kLayerEntry, "value=\"CLayer\"", "value=\"CFrame\"", 1), kAny},
        {"pixels that are a group", Replace(kLayerEntry, "value=\"LockedLTB\"", "value=\"CCompositeLayer\"", 1), kAny},
        {"mask that is a layer", Replace(kLayerEntry, "value=\"CRegion\"", "value=\"CLayer\""), kAny},
        {"path that is a layer", Replace(kLayerEntry, "value=\"CPath\"", "value=\"CLayer\""), kAny},
        {"mesh that is a region", Replace(kLayerEntry, "value=\"CMesh\"", "value=\"CRegion\""), kAny},
        {"two layers with one id",
         Change(kLayerEntry,
                [](std::string& text) {
                    const std::string key = Value("Id", "guid", "");
                    const size_t a = text.find(key) + key.size(), b = text.find(key, a) + key.size();
                    // An id with its braces is 38 characters long. The second id in the fork, the
                    // masked layer's, becomes a copy of the background's, which the reader must
                    // answer by giving the later layer a new one.
                    text.replace(b, 38, text.substr(a, 38));
                }),
         kAny},
        {"the masked layer twice",
         Change(kLayerEntry,
                [](std::string& text) {
                    // Counted from 0, element 1 is the masked layer. The copy goes directly behind
                    // it with the same id, mask and mesh, and gets its own line and indentation so
                    // that the text stays regular.
                    const auto [at, length] = ElementAt(text, kTopLevelLayer, 1);
                    text.insert(at + length, "\n  " + text.substr(at, length));
                }),
         kAny},
        {"thousands of empty layers",
         Change(kLayerEntry,
                [](std::string& text) {
                    std::string items;
                    // The items have neither class nor values. They stand ahead of the real
                    // layers, so the reader has to get through 20000 of them before it meets the
                    // first one.
                    for (int i = 0; i < 20000; ++i) items += "<node name=\"Item\"/>";
                    text.insert(text.find("<node name=\"Item\">"), items);
                }),
         kAny},
        {"groups nested a hundred deep", NestedGroups(100), kAny},
        {"groups nested deeper than a property tree may be", NestedGroups(200), kRefused},
        {"no layer list",
         Change(kLayerEntry, [](std::string& text) { text = "<?xml version=\"1.0\"?><node name=\"Layer\"/>"; }), kAny},
        {"picture stream cut in half", ChangeMaskedPicture([](std::vector<BYTE>& bytes) {
             // The beginning of the picture is intact, so a decoder accepts it at first and runs
             // out of data later. An empty stream, in the next case, fails at once.
             bytes.resize(bytes.size() / 2);
             return true;
         }),
         kAny},
        {"picture stream empty", ChangeMaskedPicture([](std::vector<BYTE>& bytes) {
             bytes.clear();
             return true;
         }),
         kAny},
        {"picture stream missing", ChangeMaskedPicture([](std::vector<BYTE>&) { return false; }), kAny},
        {"picture stream named as a fork",
         Change(kLayerEntry,
                [](std::string& text) {
                    const std::string reference = "\"Image\" type=\"string\">";
                    const size_t at = text.find(reference, text.find("Masked")) + reference.size();
                    // The reference now names an entry that exists in the archive but holds XML,
                    // so the lookup succeeds and the decoding has to fail.
                    text.replace(at, text.find('<', at) - at, "forks/Layer.xml");
                }),
         kAny},
    };
    Run(cases);

    // Files of older versions hold the pictures in the fork, in base 64.
    const Case inlineCases[] = {
        {"pixels cut in half",
         Change(kLayerEntry,
                [](std::string& text) {
                    const size_t at = text.find("type=\"blob\">", text.find("Masked")) + 13;
                    const size_t end = text.find('<', at);
                    // Removes the second half of the text. Of 101 characters, 50 go from position
                    // 50 on and the last one stays, so the length may also stop being one that
                    // base 64 allows.
                    text.erase(at + (end - at) / 2, (end - at) / 2);
                }),
         kAny},
        {"pixels empty",
         Change(kLayerEntry,
                [](std::string& text) {
                    const size_t at = text.find("type=\"blob\">", text.find("Masked")) + 13;
                    text.erase(at, text.find('<', at) - at);
                }),
         kAny},
        {"pixels not in base 64",
         Change(kLayerEntry,
                [](std::string& text) {
                    const size_t at = text.find("type=\"blob\">", text.find("Masked")) + 13;
                    // An exclamation mark is not in the base 64 alphabet, so the value itself is
                    // malformed and the whole file is refused, whereas shortened pixels may still
                    // open.
                    text.replace(at, 4, "!!!!");
                }),
         kRefused},
    };
    Run(inlineCases, "rich-inline.Vxd");
}

TEST_F(NativeDocumentDamage, AlteredDocumentForkIsRefusedOrOpensAsAUsableDocument)
{
    // Most refusals of single values come from ReadScalars. A value that is present but impossible
    // refuses the file: background 99, loop count -1, or the mode HSV, which has a name but no
    // layers. A value that is absent does not: without "DocSize" the document keeps its size, and
    // the unknown name "Sepia" counts as absent. A resolution of 1e308 is finite and positive, so
    // it passes.
    const Case cases[] = {
        {"canvas at the integer limits", Replace(kDocumentEntry, ">12,10<", ">2147483647,-2147483648<"), kRefused},
        {"canvas larger than any", Replace(kDocumentEntry, ">12,10<", ">100000,100000<"), kRefused},
        {"no canvas", Replace(kDocumentEntry, "name=\"DocSize\"", "name=\"Unknown\""), kAny},
        {"resolution that is not finite", Replace(kDocumentEntry, ">96<", ">nan<"), kRefused},
        {"resolution below zero", Replace(kDocumentEntry, ">96<", ">-1<"), kRefused},
        {"resolution huge", Replace(kDocumentEntry, ">96<", ">1e308<"), kAny},
        {"depth that layers do not have",
         Replace(kDocumentEntry, Value("BitsPerChannel", "int", "8"), Value("BitsPerChannel", "int", "16")), kAny},
        {"colour mode that layers do not have",
         Replace(kDocumentEntry, "<value name=\"BitsPerChannel\"",
                 "<value name=\"ColourMode\" type=\"string\">CMYK</value><value name=\"BitsPerChannel\""),
         kAny},
        {"colour mode HSV",
         Replace(kDocumentEntry, "<value name=\"BitsPerChannel\"",
                 "<value name=\"ColourMode\" type=\"string\">HSV</value><value name=\"BitsPerChannel\""),
         kRefused},
        {"colour mode unknown",
         Replace(kDocumentEntry, "<value name=\"BitsPerChannel\"",
                 "<value name=\"ColourMode\" type=\"string\">Sepia</value><value name=\"BitsPerChannel\""),
         kAny},
        {"background unknown",
         Replace(kDocumentEntry, Value("Background", "int", "2"), Value("Background", "int", "99")), kRefused},
        {"loop count below zero",
         Replace(kDocumentEntry, Value("LoopCount", "int", "1"), Value("LoopCount", "int", "-1")), kRefused},
        {"frame far away", Replace(kDocumentEntry, ">2,1<", ">2147483647,1<"), kAny},
        {"frame mask far away", Replace(kDocumentEntry, ">3,3<", ">-2147483648,3<"), kAny},
        {"frame opacity huge", ReplaceAll(kDocumentEntry, ">50<", ">1000<"), kAny},
        {"frame delay below zero", Replace(kDocumentEntry, "type=\"uint\">10", "type=\"int\">-10"), kAny},
        {"frame of no layer", ReplaceAll(kDocumentEntry, "{", "{0"), kAny},
        {"frame naming one layer twice",
         Change(kDocumentEntry,
                [](std::string& text) {
                    const auto [at, length] = ElementAt(text, "<node name=\"Frame\">");
                    text.insert(at + length, "\n   " + text.substr(at, length));
                }),
         kAny},
        {"selection of unknown layers",
         Change(kDocumentEntry,
                [](std::string& text) {
                    const auto [at, length] = ElementAt(text, "<node name=\"LayerSelection\">");
                    const std::string key = "type=\"guid\">";
                    // Each id is overwritten by one of equal length, so the element's end stays
                    // where it was computed. When no id is left, find answers npos, which is above
                    // the limit and ends the loop.
                    for (size_t id = text.find(key, at); id < at + length; id = text.find(key, id + 1))
                        text.replace(id + key.size(), 38, "{5EEDFACE-0000-4000-8000-000000000001}");
                }),
         kAny},
        {"selection of thousands",
         Change(kDocumentEntry,
                [](std::string& text) {
                    const auto [at, length] = ElementAt(text, "<node name=\"Item\">");
                    std::string items;
                    // The first item of the fork is multiplied, so the same layer is named 5000
                    // times over. The selection must not grow into something that drawing or
                    // saving cannot handle.
                    for (int i = 0; i < 5000; ++i) items += text.substr(at, length);
                    text.insert(at, items);
                }),
         kAny},
        {"path that is a layer", Replace(kDocumentEntry, "value=\"CPath\"", "value=\"CLayer\""), kAny},
        {"path object that is a channel",
         Replace(kDocumentEntry, "value=\"CPathObject\"", "value=\"CSelectionChannel\""), kAny},
        {"channel with a region far away",
         Replace(kDocumentEntry, "<value name=\"Name\" type=\"string\">Channel</value>",
                 "<value name=\"Name\" type=\"string\">Channel</value><node name=\"Region\"><attr name=\"Class\" "
                 "value=\"CRegion\"/><value name=\"Rect\" type=\"rect\">0,0,2000000000,2000000000</value></node>"),
         kAny},
        {"value of an unknown type", Replace(kDocumentEntry, "type=\"double\"", "type=\"float\""), kRefused},
        {"element of an unknown kind",
         Replace(kDocumentEntry, "<value name=\"NumLayers\"", "<table name=\"NumLayers\""), kRefused},
        {"layer count huge", Replace(kDocumentEntry, ">3<", ">2147483647<"), kAny},
        {"nested deeper than a property tree may be",
         Change(kDocumentEntry,
                [](std::string& text) {
                    std::string open, close;
                    // The nodes have a name the reader does not ask for, so nothing but their
                    // depth can cause the refusal.
                    for (int i = 0; i < 300; ++i) open += "<node name=\"n\">", close += "</node>";
                    text.insert(text.find("<value name=\"NumLayers\""), open + close);
                }),
         kRefused},
        {"the layer fork named as the document",
         Replace(kLayerEntry, "<node name=\"Layer\">", "<node name=\"document\">"), kRefused},
        {"fork that is not text", Change(kDocumentEntry, [](std::string& text) { text.assign(64, '\0'); }), kRefused},
    };
    Run(cases);
}

TEST_F(NativeDocumentDamage, EntriesCutShortAreRefusedOrOpen)
{
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(Path("rich.Vxd")));
    std::vector<Case> cases;
    // The flattened picture is cut as well as the two forks. It is not needed to open a document
    // whose layers carry their own pixels.
    for (const char* entry : {kDocumentEntry, kLayerEntry, CNativeDocument::kFlattenedEntry}) {
        std::vector<BYTE> whole;
        ASSERT_TRUE(archive.Extract(entry, whole));
        // The longest cut lacks a single byte, the shortest leaves nothing. The set drops repeated
        // lengths, and those not below the entry's size are skipped: an entry of 900 bytes is cut
        // to 0, 1, 40, 100 and 899.
        std::set<size_t> lengths{whole.size() - 1};
        for (size_t length : {0, 1, 40, 100, 1000, 3000})
            if (length < whole.size()) lengths.insert(length);
        for (size_t length : lengths)
            cases.push_back({std::string(entry) + " cut to " + std::to_string(length),
                             [entry, length](const std::string& name, std::vector<BYTE>& bytes) {
                                 // Entry and length are captured by value, because the edits run
                                 // after these loops have ended.
                                 if (name == entry && bytes.size() > length) bytes.resize(length);
                                 return true;
                             },
                             kAny});
    }
    Run(cases);
}

TEST_F(NativeDocumentDamage, FlattenedImageOfAnotherSizeOrKindStillOpens)
{
    // A document with one plain layer is saved without the layer's pixels, which come back from
    // the flattened picture. That makes the picture's content matter here, unlike in the rich
    // document.
    auto doc = NewDocument(CSize(20, 10));
    ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("single.Vxd")));
    auto other = NewDocument(CSize(7, 9));
    other->SetAnimated(true);
    ASSERT_TRUE(CNativeDocument(*other).SaveToFile(Path("other.Vxd")));
    OCCompressionArchive archive;
    std::vector<BYTE> otherPng;
    ASSERT_TRUE(archive.OpenArchive(Path("other.Vxd")));
    ASSERT_TRUE(archive.Extract(CNativeDocument::kFlattenedEntry, otherPng));
    std::vector<BYTE> gif;
    ASSERT_TRUE(archive.OpenArchive(Path("rich.Vxd")));
    ASSERT_TRUE(archive.Extract(CNativeDocument::kAnimationPreviewEntry, gif));
    // The replacements are a valid PNG of 7 x 9 for a canvas of 20 x 10, a picture in another
    // format, and 5000 bytes that are no picture at all.
    for (const std::vector<BYTE>& replacement : {otherPng, gif, std::vector<BYTE>(5000, 0xFF)}) {
        Rewrite(Path("single.Vxd"), Path("bad.Vxd"), [&](const std::string& name, std::vector<BYTE>& bytes) {
            if (name == CNativeDocument::kFlattenedEntry) bytes = replacement;
            return true;
        });
        auto read = Load(Path("bad.Vxd"));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->GetLayerCount(), 1);
        // RestoreSingleLayerBitmap fills the gap: when no picture can be decoded, the layer gets
        // opaque white pixels in its own size, so the document opens with a bitmap in each case.
        EXPECT_NE(read->GetLayer(0)->GetBitmap(), nullptr);
        Use(*read);
    }
}

TEST_F(NativeDocumentDamage, LayerIdsReadFromAFileNameOneLayerEach)
{
    // The group takes the masked layer's id, its child the background's, and a new layer
    // above them has the null id.
    Rewrite(Path("rich.Vxd"), Path("bad.Vxd"), Change(kLayerEntry, [](std::string& text) {
                const std::string key = Value("Id", "guid", "");
                std::vector<size_t> ids;
                for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
                    ids.push_back(at + key.size());
                // The offsets follow the order of the text, which is also the order in which the
                // reader visits the layers. The ids are replaced by others of equal length, so the
                // offsets stay valid through both replacements.
                ASSERT_EQ(ids.size(), 4u); // background, masked, group, child
                text.replace(ids[3], 38, text.substr(ids[0], 38));
                text.replace(ids[2], 38, text.substr(ids[1], 38));
                const auto [at, length] = ElementAt(text, kTopLevelLayer, 1);
                std::string copy = text.substr(at, length);
                copy.replace(copy.find(key) + key.size(), 38, "{00000000-0000-0000-0000-000000000000}");
                // The copy goes in front of the last two closing tags, which end the list and the
                // fork, and so becomes the last layer. Inserting it after the replacements keeps
                // the collected offsets usable.
                text.insert(text.rfind("</node>\n</node>"), copy);
            }));
    auto doc = Load(Path("bad.Vxd"));
    ASSERT_NE(doc, nullptr);
    // Background, masked layer, group and the new layer. A repeated or null id must lead to a new
    // id and not to the loss of a layer.
    ASSERT_EQ(doc->GetLayerCount(), 4);
    std::vector<GUID> ids;
    for (int i = 0; i < doc->GetLayerCount(); ++i) {
        ids.push_back(doc->GetLayer(i)->GetId());
        // The group's child is compared too, since ids must differ across levels and not just
        // among neighbours. This makes five ids in all.
        if (const CCompositeLayer* group = doc->GetLayer(i)->AsGroup()) ids.push_back(group->GetLayer(0)->GetId());
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_FALSE(ids[i].IsNull()) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]) << i << " and " << j;
    }
    // The background and the masked layer are visited before the group and its child, so they keep
    // their ids, and the later three are renewed.
    EXPECT_EQ(doc->FindLayerById(ids[0]), doc->GetLayer(0)) << "the first of a repeated id keeps it";
    EXPECT_EQ(doc->FindLayerById(ids[1]), doc->GetLayer(1));
    // Frame items name layers by id, so this fails if the masked layer's id was renewed instead of
    // the group's. The second frame has a delay of 20, which put the layer at 20 / 10 = 2.
    EXPECT_EQ(doc->GetFrame(1)->GetItem(*doc->GetLayer(1))->m_position, CPoint(2, 1)) << "frames keep their layers";
}

TEST_F(NativeDocumentDamage, SingleLayerDocumentsOpenInTheModesLayersHaveAndNoOther)
{
    auto doc = NewDocument(CSize(9, 7));
    ASSERT_TRUE(CNativeDocument(*doc).SaveToFile(Path("single.Vxd")));
    // Four modes at two depths give eight files. The pixels come from the flattened picture, so a
    // file that opens also has its layer converted to the mode and depth it claims.
    for (const char* mode : {"CMYK", "HSV", "Greyscale", "HSB"})
        for (const char* bits : {"8", "16"}) {
            SCOPED_TRACE(std::string(mode) + " " + bits);
            // The replacement closes the depth value itself and opens a second one for the mode.
            // The closing tag left over from the old value then ends the mode's element.
            Rewrite(Path("single.Vxd"), Path("bad.Vxd"),
                    Replace(kDocumentEntry, Value("BitsPerChannel", "int", "8"),
                            Value("BitsPerChannel", "int", bits) + "</value><value name=\"ColourMode\" " +
                                "type=\"string\">" + mode));
            auto read = Load(Path("bad.Vxd"));
            // Of the four names, the two that start with H are modes no layer can have, and they
            // must be refused at both depths.
            const bool layersHaveTheMode = mode[0] != 'H';
            ASSERT_EQ(read != nullptr, layersHaveTheMode);
            if (read) Use(*read);
        }
}

TEST_F(NativeDocumentDamage, AForkThatInflatesFarBeyondTheFileIsRefusedBeforeItIsRead)
{
    // A small file whose document fork inflates to more than any property tree needs.
    Rewrite(Path("rich.Vxd"), Path("inflating.Vxd"), [](const std::string& name, std::vector<BYTE>& bytes) {
        // Spaces behind the XML would be harmless to a parser, so the refusal has to come from the
        // size. A run of equal bytes also compresses to almost nothing, which keeps the file
        // small.
        if (name == kDocumentEntry) bytes.resize(bytes.size() + kMaxForkBytes, ' ');
        return true;
    });
    // Makes sure that the file's own size gives no hint: it stays below 1/256 of the limit that
    // its fork exceeds once inflated.
    ASSERT_LT(std::filesystem::file_size(Path("inflating.Vxd")), kMaxForkBytes / 256);
    // Opened after the file has been written, because building the padded entry needs a large
    // buffer of its own that must not count against the load.
    const Kernel::AllocationCap::CScope cap(kMaxForkBytes * 4);
    EXPECT_FALSE(Load(Path("inflating.Vxd")));
    // The refusal must also leave a message, not just an empty result.
    EXPECT_FALSE(messages.empty());
    // One request may reach the fork limit plus 1 MiB (1 << 20 bytes) for overhead. A buffer that
    // doubles past the limit, or a second form of the text in wider characters, would exceed this.
    EXPECT_LE(Kernel::AllocationCap::LargestRequest(), kMaxForkBytes + (1u << 20));
}

/*
 * Changes the content and timing of an animation's frames; on a document that is not an animation
 * these commands do nothing. Flattening, unifying and setting delays put each frame into a
 * CUndoFrameChange record before altering it. Unify and delay keep that record in the one-record
 * base, which swaps it on undo and redo, while flattening adds it to the command's events and also
 * runs a nested command per frame to add the new layer. The loop count makes no record at all.
 * Edits sit between BeginEdit and EndEdit, so an early return has to come before BeginEdit.
 */
#include "src/commands/animation/frames/FrameContentCmds.h"

#include "src/commands/animation/frames/AnimationCommandStrings.h"
#include "src/commands/layers/stack/AddLayerCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFrames.h"
#include "src/document/names/DocumentNameGenerators.h"

IMPLEMENT_SERIAL(CFlattenFramesCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUnifyLayerAcrossFramesCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSetFrameDelayCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSetLoopCountCmd, CCmd, VERSIONABLE_SCHEMA | 10)

using AnimationCommandStrings::Text;

namespace {
constexpr DWORD kVisibleState = 0x1;
} // namespace

// --- Flatten ---

const CParamSchema<CFlattenFramesCmd>& CFlattenFramesCmd::Schema()
{
    static const CParamSchema<CFlattenFramesCmd> schema(10, {});
    return schema;
}

std::string CFlattenFramesCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_FLATTEN_FRAMES);
}

int CFlattenFramesCmd::Do()
{
    CTavrinDoc* document = AnimationFrames::AnimatedDocument(*this);
    if (!document) return CmdResult::NothingDone;
    document->BeginEdit();
    const auto record = CreateUndoRecord<CUndoFrameChange>(document, UndoType::FrameChange);
    const CDocumentFlattener flattener(document);
    for (int i = 0; i < document->GetFrameCount(); ++i) {
        CFrame* frame = document->GetFrame(i);
        // Rendering has to come before the items are hidden below, since the picture is made from
        // what the frame shows now. A missing frame or a failed rendering gives null, and that
        // frame is left as it was.
        std::unique_ptr<CLayer> layer = frame ? flattener.RenderFrameOnWhite(frame, false) : nullptr;
        if (!layer) continue;
        layer->SetName(CLayerNameGenerator(document, 0).GenerateName());
        if (record) record->AddFrame(*frame);
        // The old items stay in the frame but hidden, so the item added next is the one that
        // shows. That item is made while this function still holds the layer; the std::move below
        // leaves `layer` null.
        for (FrameItem* item = frame->GetFirstItem(); item; item = frame->GetNextItem()) item->m_visible = false;
        frame->AddItem(*layer, 0, 0, 100, 0, nullptr, true, true, CPoint());
        CmdSession session(document);
        session.Execute(Kernel::CPtr<CCmd>(new CAddLayerCmd(document, std::move(layer),
                                                            AnimationCommandStrings::IDS_FLATTEN_FRAMES, false, true,
                                                            true, true)));
    }
    if (record) AddUndoEvent(record.get());
    document->EndEdit();
    return CmdResult::Done;
}

// --- Unify ---

const CParamSchema<CUnifyLayerAcrossFramesCmd>& CUnifyLayerAcrossFramesCmd::Schema()
{
    static const CParamSchema<CUnifyLayerAcrossFramesCmd> schema(10, {
        ParamField<&CUnifyLayerAcrossFramesCmd::m_position>("Position", true),
        ParamField<&CUnifyLayerAcrossFramesCmd::m_opacity>("Opacity", true),
        ParamField<&CUnifyLayerAcrossFramesCmd::m_blendMode>("BlendMode", true),
        ParamField<&CUnifyLayerAcrossFramesCmd::m_visibility>("Visibility", true),
        ParamField<&CUnifyLayerAcrossFramesCmd::m_effects>("Effects", true),
        ParamField<&CUnifyLayerAcrossFramesCmd::m_selectedFramesOnly>("SelectedFramesOnly", false),
    });
    return schema;
}

std::string CUnifyLayerAcrossFramesCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_UNIFY_LAYER);
}

int CUnifyLayerAcrossFramesCmd::Do()
{
    CTavrinDoc* document = AnimationFrames::AnimatedDocument(*this);
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return CmdResult::NothingDone;
    // The dialog runs before BeginEdit, so a cancel leaves no open edit and no record. A
    // non-interactive run takes the fields as they stand.
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;
    document->BeginEdit();
    const auto record = CreateUndoRecord<CUndoFrameChange>(document, UndoType::FrameChange);
    std::vector<CFrame*> frames;
    if (m_selectedFramesOnly) {
        const CFrameSelection& selection = document->GetFrameSelection();
        for (int i = 0; i < selection.GetCount(); ++i) frames.push_back(selection.GetFrame(i));
    } else {
        for (int i = 0; i < document->GetFrameCount(); ++i) frames.push_back(document->GetFrame(i));
    }
    for (CFrame* frame : frames) {
        FrameItem* item = frame->GetItem(*layer);
        // A frame that holds no item for the layer is skipped and does not enter the record.
        if (!item) continue;
        if (record) record->AddFrame(*frame);
        if (m_position) item->m_position = layer->GetBounds().TopLeft();
        if (m_opacity) item->m_opacity = layer->GetOpacity();
        if (m_blendMode) item->m_blendMode = layer->GetBlendMode();
        // Just the lowest bit of the layer's state counts here: a state of 0x5 gives visible, 0x4
        // gives hidden.
        if (m_visibility) item->m_visible = (layer->GetState() & kVisibleState) != 0;
        // Each item owns a separate CLayerEffects object, copied from the layer's.
        if (m_effects) item->m_effects = std::make_unique<CLayerEffects>(layer->GetLayerEffects());
    }
    Keep(record);
    document->SetModifiedAndUpdateAll(Hint::FramesChanged);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Delay ---

const CParamSchema<CSetFrameDelayCmd>& CSetFrameDelayCmd::Schema()
{
    static const CParamSchema<CSetFrameDelayCmd> schema(10, {
        ParamField<&CSetFrameDelayCmd::m_delay>("Delay", 1000).Range(0, kMaxDelay),
    });
    return schema;
}

std::string CSetFrameDelayCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_SET_FRAME_DELAY);
}

int CSetFrameDelayCmd::Do()
{
    CTavrinDoc* document = AnimationFrames::AnimatedDocument(*this);
    if (!document || document->GetFrameSelection().GetCount() == 0) return CmdResult::NothingDone;
    document->BeginEdit();
    const auto record = CreateUndoRecord<CUndoFrameChange>(document, UndoType::FrameChange);
    const CFrameSelection& selection = document->GetFrameSelection();
    for (int i = 0; i < selection.GetCount(); ++i) {
        CFrame* frame = selection.GetFrame(i);
        if (record) record->AddFrame(*frame);
        // m_delay is a public field, so it is bounded again here whatever the constructor did:
        // 1500000 becomes 999999 and -5 becomes 0. The cast to DWORD relies on this, as a negative
        // int would turn into a huge delay.
        frame->SetDelay(DWORD(std::clamp(m_delay, 0, kMaxDelay)));
    }
    Keep(record);
    document->SetModifiedAndUpdateAll(Hint::FrameDelaySet);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Loop count ---

const CParamSchema<CSetLoopCountCmd>& CSetLoopCountCmd::Schema()
{
    static const CParamSchema<CSetLoopCountCmd> schema(10, {
        ParamField<&CSetLoopCountCmd::m_count>("LoopCount", 1).Range(kForever, kMaxCount),
    });
    return schema;
}

std::string CSetLoopCountCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_SET_LOOP_COUNT);
}

int CSetLoopCountCmd::Do()
{
    CTavrinDoc* document = AnimationFrames::AnimatedDocument(*this);
    if (!document) return CmdResult::NothingDone;
    document->BeginEdit();
    // Bounded lets -1 through and pulls the rest into 1 to 999, so 0 and -5 become 1 and 5000
    // becomes 999.
    const int count = Bounded(m_count);
    if (count == kForever) {
        document->SetLoopForever(true);
    } else {
        document->SetLoopForever(false);
        document->SetLoopCount(count);
    }
    // The views are told without marking the document modified, in line with IsEdit and CanUndo
    // both answering false.
    document->UpdateAllViews(nullptr, Hint::LoopCountSet);
    document->EndEdit();
    return CmdResult::Done;
}

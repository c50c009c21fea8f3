#pragma once
// CTextMt: the text tool (command 11821). A click or a drag on the canvas makes a new text
// layer (a drag sets the glyph size to the dragged height); a press on a text layer puts the
// caret there and a drag selects text; typed characters and editing keys become text engine
// commands, each an undoable step that merges with the typing before it. A press outside the
// text while editing ends the editing, and only that when the mouse does not move within
// 250 ms. While no range is selected the caret blinks (view timer 1028, 500 ms per phase)
// as an exclusive-or bar drawn with the tool's feedback. While a text frame is dragged the
// letter "A" shows its size. In text-selection mode, with quick mask on or with colour channels
// hidden, the new text stays pending in the document until a press outside it, the bar's
// commit or cancel, or the tool's deactivation ends it. A change of the document made elsewhere
// (layers added, removed or selected, undo, a new format, another frame, a path change...)
// ends the editing too, and pending text then becomes its own undo step once that change is
// over. While the tool is active, keys without Ctrl or Alt are not shortcuts: they reach the
// text.
#include "src/tools/text/TextPreviewLetter.h"
#include "src/view/toolbase/BaseMt.h"

#include "platform/kernel/RefCount.h"

#include <string>

namespace Prosel {
class CCmdWithSelection;
class CRoot;
}
class CTavrinDoc;
class CTavrinView;
class CTypeLayer;

class CTextMt : public CBaseMt {
public:
    // Interaction modes.
    static constexpr int kModeIdle = 0;
    static constexpr int kModeNewText = 2;
    static constexpr int kModeShift = 15;
    static constexpr int kModeControl = 16;
    static constexpr int kModeOverText = 17;
    // Tool modes: text, or text selection.
    static constexpr int kTextMode = 0;
    static constexpr int kTextSelectionMode = 1;
    // The context bar's buttons that commit or cancel pending new text.
    static constexpr UINT kCommitPendingText = 12501;
    static constexpr UINT kCancelPendingText = 12502;

    explicit CTextMt(int commandId);

    // While one lives, the document changes that the tool and its bar make themselves (new
    // text, typing, text attributes) leave the editing alone.
    class OwnChange {
    public:
        OwnChange() { ++s_ownChanges; }
        ~OwnChange() { --s_ownChanges; }
        OwnChange(const OwnChange&) = delete;
        OwnChange& operator=(const OwnChange&) = delete;
    };

    // Restarts the tool in a mode.
    void SetTextMode(int mode);
    int GetTextMode() const { return m_textMode; }

    // The face and size that a click gives new text, which the bar shows while no text is
    // edited: the ones last chosen on the bar; before a size is chosen, one that suits the
    // document (a twenty-fifth of its shorter side, at least 12 pixels).
    std::string GetFace() const;
    void SetFace(std::string face) { m_face = std::move(face); }
    double GetPoints(const CTavrinDoc& document) const;
    void SetPoints(double points) { m_points = points; }

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    bool GetCursor(Qt::CursorShape& cursor) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnViewActivate(bool activate, IToolView* view) override;
    void DrawFeedback(CDC* dc) override;
    void OnTimer1028() override;
    bool OnKeyDown(UINT key, UINT repeat, UINT keyFlags) override;
    // The context bar: font, size, styles, alignment, edge quality and, in text mode, the text
    // colour well (made through TextBarHooks).
    void FillContextToolbar() override;
    bool CreateContextControl(XTPCreateControlRequest* request) override;
    void InitContextControl(XTPCreateControlRequest* request) override;
    bool OnChar(UINT ch, UINT repeat, UINT keyFlags) override;

    // Runs an engine command on the edited text: as an undo step in text mode, at once and
    // outside the undo list in text-selection mode.
    static void RunTextCommand(CTavrinDoc& document, Kernel::CPtr<Prosel::CCmdWithSelection> command, bool undoable);

    // The caret as two view points (top, bottom); false while there is none: no text is
    // edited, a range is selected, or the layer has no composed column.
    bool GetCaretLine(CPoint& top, CPoint& bottom) const;
    // Whether the caret is in its drawn phase.
    bool IsCaretShown() const { return m_caretShown; }
    // The caret moved or the text changed: the caret shows at once and blinks from there.
    void OnCaretMoved();
    // Clears the text root's current selection.
    void EndEditing();

protected:
    void OnHover(UINT flags, CPoint point) override;
    void BeginTracking(UINT flags, CPoint point) override;
    void OnPressWaitEnded(bool dragged, UINT flags, CPoint point) override;
    void OnBeginTrack() override;
    void Track(UINT flags) override;
    void EndTrack(UINT flags) override;

private:
    // The text layer under a view point, or null.
    CTypeLayer* TextLayerAt(CPoint viewPoint) const;
    // The character position in the layer's text nearest a view point.
    int PositionAt(CTypeLayer& layer, CPoint viewPoint) const;
    // Gives new text the face last chosen on the bar.
    void GiveFace(CTypeLayer& layer) const;
    // Starts editing a text layer's text.
    void StartEditing(CTavrinDoc& document, CTypeLayer& layer);
    // Ends the editing in a document: the caret stops, and pending text is committed (the
    // caller refreshes the context bar).
    void EndEditingIn(CTavrinDoc* document, CTavrinView* view);
    // Shortcuts without Ctrl or Alt give way to typing while the tool is active.
    void PushAccelerators();
    void PopAccelerators();
    // Commits the pending text of the view's document once control is back in the event loop.
    void CommitPendingTextLater(CTavrinView& view);
    // Rebuilds the context bar, which shows other buttons while text is pending.
    void RefreshContextBar();
    // Has the view paint the area of the caret as it is now.
    void InvalidateCaret() const;

    int m_textMode = kTextMode;
    std::string m_face;  // empty: the text engine's face
    double m_points = 0; // 0: the document's own size
    CTypeLayer* m_editedLayer = nullptr;
    bool m_caretShown = false;
    PreviewLetter m_previewLetter;
    bool m_acceleratorsPushed = false;
    int m_pushedContextId = 0;
    bool m_pushedTextEditing = false;
    // Open OwnChange scopes.
    static inline int s_ownChanges = 0;
};

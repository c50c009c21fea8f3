/*
 * Carries layer effects between layers through the system clipboard. Copying packs the active
 * layer's effects with this process's token under a MIME type of their own; pasting unpacks them,
 * compares the token and hands the effects to a nested CSetLayerEffectsCmd. Effects copied in
 * another running instance are therefore not pasted.
 */
#include "src/commands/layers/stack/LayerEffectsClipboardCmds.h"

#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/layers/stack/LayerEffectsCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/importexport/clipboard/LayerEffectsClipboard.h"
#include "src/view/docview/DropFormats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

IMPLEMENT_SERIAL(CCopyLayerEffectsToClipboardCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CPasteLayerEffectsCmd, CCmd, VERSIONABLE_SCHEMA | 10)

bool PutLayerEffectsOnClipboard(const CLayerEffects& effects)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    const QByteArray bytes = LayerEffectsPackage{ThisProcessToken(), effects}.Encode();
    // An empty encoding counts as failure and leaves the clipboard's present contents in place.
    if (bytes.isEmpty()) return false;
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromStdString(LayerEffectsMimeType()), bytes);
    // The clipboard takes ownership of the data, hence the release.
    clipboard->setMimeData(data.release());
    return true;
}

std::string CCopyLayerEffectsToClipboardCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_COPY_LAYER_EFFECTS);
}

int CCopyLayerEffectsToClipboardCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // Effects that are all switched off count as nothing to copy.
    if (!layer || !layer->GetLayerEffects().IsAnyEnabled()) return CmdResult::NothingDone;
    return PutLayerEffectsOnClipboard(layer->GetLayerEffects()) ? CmdResult::Done : CmdResult::NothingDone;
}

std::string CPasteLayerEffectsCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_PASTE_LAYER_EFFECTS);
}

int CPasteLayerEffectsCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // The background layer does not take pasted effects.
    if (!layer || document->IsBackgroundLayer(layer)) return CmdResult::NothingDone;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    const QString type = QString::fromStdString(LayerEffectsMimeType());
    if (!data || !data->hasFormat(type)) return CmdResult::NothingDone;
    std::optional<LayerEffectsPackage> package = LayerEffectsPackage::Decode(data->data(type));
    // Data that cannot be decoded and data from another process are turned down alike, before the
    // document is touched.
    if (!package || package->process != ThisProcessToken()) return CmdResult::NothingDone;
    // The command gets its own copy of the effects, independent of the decoded package.
    RunNested(*document, new CSetLayerEffectsCmd(std::make_unique<CLayerEffects>(package->effects), false, true));
    return CmdResult::Done;
}

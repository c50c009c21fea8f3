#pragma once
// String-table ids of the brush tools: undo names, brush-file stems, registry value names,
// the option-bar lists, tooltips and messages.
#include "platform/common/ResString.h"

namespace BrushToolStrings {
// Message box when a clone stroke has no source.
constexpr UINT DefineCloneSource = 606; // "Shift-Click to define clone source"

// Undo names.
constexpr UINT PaintUndo = 46370;
constexpr UINT EraseUndo = 46371;
constexpr UINT BlurUndo = 46372;
constexpr UINT SharpenUndo = 46373;
constexpr UINT SmudgeUndo = 46374;
constexpr UINT DodgeUndo = 46375;
constexpr UINT BurnUndo = 46376;
constexpr UINT SpongeUndo = 46377;
constexpr UINT BgEraserUndo = 46378;
constexpr UINT CloneUndo = 46379;
constexpr UINT PatternUndo = 46380;
constexpr UINT PictureUndo = 46381;
constexpr UINT ReplaceColourUndo = 46382;
constexpr UINT ScratchRemoverUndo = 46383;

// Brush-file stems.
constexpr UINT PaintbrushFile = 46390;
constexpr UINT PencilFile = 46391;
constexpr UINT EraserFile = 46392;
constexpr UINT BlurFile = 46393;
constexpr UINT SharpenFile = 46394;
constexpr UINT SmudgeFile = 46395;
constexpr UINT DodgeFile = 46396;
constexpr UINT BurnFile = 46397;
constexpr UINT SpongeFile = 46398;
constexpr UINT BgEraserFile = 46399;
constexpr UINT CloneFile = 46400;
constexpr UINT PatternFile = 46401;
constexpr UINT PictureFile = 46402;
constexpr UINT ReplaceColourFile = 46403;
constexpr UINT ScratchRemoverFile = 46404;

// Registry value names.
constexpr UINT BlendModeValue = 46410;
constexpr UINT OpacityValue = 46411;
constexpr UINT FlowValue = 46412;
constexpr UINT StylusValue = 46413;
constexpr UINT SampleMergedValue = 46414;
constexpr UINT PencilValue = 46415;
constexpr UINT AlignedValue = 46416;
constexpr UINT ToleranceValue = 46417;
constexpr UINT LimitTypeValue = 46418;
constexpr UINT SamplingTypeValue = 46419;
constexpr UINT ProtectValue = 46420;
constexpr UINT DirectoriesSection = 46421;
constexpr UINT BrushTipsDirValue = 46422;

// Option-bar lists: tone ranges, sponge modes, background-eraser limits and sampling.
constexpr UINT Shadows = 46430;
constexpr UINT Midtones = 46431;
constexpr UINT Highlights = 46432;
constexpr UINT Desaturate = 46433;
constexpr UINT Saturate = 46434;
constexpr UINT Contiguous = 46435;
constexpr UINT Discontiguous = 46436;
constexpr UINT EdgeDetected = 46437;
constexpr UINT Continual = 46438;
constexpr UINT Once = 46439;
constexpr UINT BackgroundSwatch = 46440;

// Tooltips and descriptions of the option-bar check boxes.
constexpr UINT AlignedTip = 46450;
constexpr UINT AlignedDescription = 46451;
constexpr UINT AllLayersTip = 46452;
constexpr UINT AllLayersDescription = 46453;
constexpr UINT AirbrushTip = 46454;
constexpr UINT AirbrushDescription = 46455;
constexpr UINT HardEdgeTip = 46456;
constexpr UINT HardEdgeDescription = 46457;
constexpr UINT ProtectTip = 46458;
constexpr UINT ProtectDescription = 46459;
constexpr UINT PenTabletTip = 46460;
constexpr UINT StylusSizeDescription = 46461;
constexpr UINT StylusOpacityDescription = 46462;
constexpr UINT UsePatternTip = 46463;
constexpr UINT UsePatternDescription = 46464;

// Message when a press falls on a layer of text or shapes.
constexpr UINT RasterizeToPaint = 46470;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace BrushToolStrings

// Names of the tablet control functions and of the default pressure response profiles.
#include "src/tablet/TabletStrings.h"

// The module is built on the first call and every call returns the same address. It belongs to
// this function, so callers must not delete it, and it lives until the program's static objects
// are destroyed.
const OCResourceModule* TabletStrings::Module()
{
    // The ids are the keys by which texts are found, so changing a number breaks whoever asks for
    // it. They are not contiguous: 2471 to 2474, 2496 and 2547 to 2559 have no entry, so a loop
    // over a range of ids has to expect gaps. Texts are not unique either: "Zoom" stands at both
    // 2475 and 2544, so a text cannot be turned back into one id. The entries from 2560 to 2564
    // are whole sentences about pressure response and need more room than the short function
    // names.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {2470, "Tablet Default"},      {2475, "Zoom"},           {2476, "Pan"},                {2477, "Move"},
        {2478, "Magic Wand"},          {2479, "Selection Brush"}, {2480, "Colour Pickup"},     {2481, "Paintbrush"},
        {2482, "Pencil"},              {2483, "Crop"},           {2484, "Straighten"},         {2485, "Deform"},
        {2486, "Selection Deform"},    {2487, "Clone"},          {2488, "Pattern"},            {2489, "Standard Eraser"},
        {2490, "Background Eraser"},   {2491, "Magic Eraser"},   {2492, "Line"},               {2493, "Freehand Pen"},
        {2494, "Pen"},                 {2495, "Picture Brush"},  {2497, "Flood Fill"},         {2498, "Gradient Fill"},
        {2499, "Text"},                {2500, "Freehand Lasso"}, {2501, "Polygonal Lasso"},    {2502, "Magnetic Lasso"},
        {2503, "Rectangle Selection Tool"}, {2504, "Ellipse Selection Tool"}, {2505, "Blemish Remover"},
        {2506, "Scratch Remover"},     {2507, "Patch"},          {2508, "Redeye"},             {2509, "Smudge"},
        {2510, "Blur"},                {2511, "Sharpen"},        {2512, "Dodge"},              {2513, "Burn"},
        {2514, "Sponge"},              {2515, "Replace Colour"}, {2516, "Node Edit"},          {2517, "Shape Edit"},
        {2518, "Mesh"},                {2519, "Quick Shape"},    {2520, "Shape"},              {2521, "Warp"},
        {2522, "Image Slice"},         {2523, "Radorizu Vururu"}, {2524, "Image Map"},         {2525, "Image Map Selection"},
        {2526, "Image Map Rect"},      {2527, "Image Map Circle"}, {2528, "Image Map Polygon"}, {2529, "Measure"},
        {2530, "Cut"},                 {2531, "Copy"},           {2532, "Paste"},              {2533, "Undo"},
        {2534, "Redo"},                {2535, "New"},            {2536, "Open"},               {2537, "Save"},
        {2538, "Print"},               {2539, "Zoom In"},        {2540, "Zoom Out"},           {2541, "Flip Horizontal"},
        {2542, "Flip Vertical"},       {2543, "Rotate 90"},      {2544, "Zoom"},               {2545, "Brush Flow"},
        {2546, "Brush Size"},
        {2560, "The pressure-sensitive input device has very linear, predictable response"},
        {2561, "Problem: Soft strokes are not easily reproducible and appear too heavy"},
        {2562, "Problem: Very difficult to control soft strokes reliably. Pressure response seems too great at low pressures"},
        {2563, "Problem: Firm strokes appear too light. Heavy pressure seems too sensitive"},
        {2564, "Problem: Very difficult to maintain heavy strokes with consistency"},
    });
    // Taking the address is sound because the module is static; a plain local would be gone on
    // return.
    return &module;
}

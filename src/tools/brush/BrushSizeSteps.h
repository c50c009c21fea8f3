#pragma once
// The steps of the brush-size shortcuts: finer for small sizes, coarser for large ones.
int NextBrushSizeUp(int size);
int NextBrushSizeDown(int size);

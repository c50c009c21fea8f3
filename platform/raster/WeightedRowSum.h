#pragma once
// sum[j] += row[j] * weight over count floats, a product and a sum each (never fused, so that
// every processor rounds alike), eight lanes at a time where the processor has them: the step
// of the resampler's and the layer effects' separable filters.
void AddWeightedRow(const float* row, float weight, int count, float* sum);

// The layer-command fixture of the layer stack's tests, shared rather than copied.
#include "src/commands/layers/stack/tests/LayerTestDoc.cpp"

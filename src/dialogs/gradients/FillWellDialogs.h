#pragma once
// Makes the option bars' fill wells CFillRect windows whose click opens the colour selector
// (a solid fill) or the gradient editor (a gradient fill); what the user confirms there
// becomes the well's fill. Cancel leaves it.
void RegisterFillWellDialogs();

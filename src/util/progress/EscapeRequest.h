#pragma once
// The program's own Escape: the key handling of windows that wait for long work sets it when
// the user presses Escape, and the progress of that work takes it as a request to stop. It is
// not the keyboard's global state, so Escape pressed in another program stops nothing.
void RequestEscape();
// True when Escape was requested since the last call; clears the request.
bool TakeEscapeRequest();
void ClearEscapeRequest();

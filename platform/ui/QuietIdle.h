#pragma once
// A window timer's tick starts the idle rounds again without the command-state update, which
// only input, a posted message or a document change needs (see AfxWakeIdle).
void AfxWakeIdleQuietly();

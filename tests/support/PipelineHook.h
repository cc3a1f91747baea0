#pragma once

/// Calls `callback` at every `hook` of GStreamer's tracing, in all the pipelines of the process, from now on, with the
/// hook's own arguments: pass it through `G_CALLBACK`. GStreamer cannot take a hook back, so a test hooks once and
/// arms what its callback does.
void hookPipelines(const char *hook, void (*callback)());

#include "support/PipelineHook.h"

#include <gst/gst.h>

namespace {

struct NorvedTestHook {
    GstTracer parent;
};

struct NorvedTestHookClass {
    GstTracerClass parent;
};

/// Named for the tests, since a type's name is one for the whole process, and the media plugin has a hook of its own.
G_DEFINE_TYPE(NorvedTestHook, norved_test_hook, GST_TYPE_TRACER)

void norved_test_hook_class_init(NorvedTestHookClass *) {}

void norved_test_hook_init(NorvedTestHook *) {}

} // namespace

void hookPipelines(const char *hook, void (*callback)())
{
    gst_init(nullptr, nullptr);
    gst_tracing_register_hook(GST_TRACER(g_object_new(norved_test_hook_get_type(), nullptr)), hook, callback);
}

#pragma once

#include <QtGlobal>

/// The heavy engines live in libraries that are loaded on first use, and reached through C functions.
namespace Plugins {

/// Null, with a line in the log, when the plugin or the function is missing.
QFunctionPointer resolve(const char *plugin, const char *function);

template <class Function>
Function *function(const char *plugin, const char *name)
{
    return reinterpret_cast<Function *>(resolve(plugin, name));
}

} // namespace Plugins

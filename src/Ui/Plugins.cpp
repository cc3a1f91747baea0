#include "Ui/Plugins.h"

#include "Platform/Log.h"

#include <QCoreApplication>
#include <QLibrary>

QFunctionPointer Plugins::resolve(const char *plugin, const char *function)
{
    QLibrary library(QCoreApplication::applicationDirPath() + "/../lib/norved/libnorved-" + plugin + ".so");
    library.setLoadHints(QLibrary::PreventUnloadHint);
    const QFunctionPointer found = library.resolve(function);
    if (!found)
        Log::write("Plugins", library.errorString());
    return found;
}

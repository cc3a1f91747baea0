#include "Ui/Plugins.h"

#include "Platform/Log.h"

#include <QCoreApplication>
#include <QLibrary>

QFunctionPointer Plugins::resolve(const char *plugin, const char *function)
{
    // Where the build installs them, from the program's folder.
    QLibrary library(QCoreApplication::applicationDirPath() + "/" NORVED_PLUGIN_DIR "/libnorved-" + plugin + ".so");
    library.setLoadHints(QLibrary::PreventUnloadHint);
    // While it loads, the web engine warns that it has no OpenGL context, which it is not going to use.
    const QtMessageHandler handler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QFunctionPointer found = library.resolve(function);
    qInstallMessageHandler(handler);
    if (!found)
        Log::write("Plugins", library.errorString());
    return found;
}

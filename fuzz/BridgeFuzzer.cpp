#include "Controllers/AppController/JsBridge.h"
#include "Fuzz.h"
#include "Platform/Json.h"

void fuzz(const QByteArray &input)
{
    const auto call = JsBridge::parse(QString::fromUtf8(input));
    if (!call)
        return;
    // What a page has sent may come back to it in a script.
    const QString script = JsBridge::scriptCall("f", call->values);
    const Json arguments = Json::parse('[' + script.sliced(2).chopped(1).toUtf8() + ']');
    require(arguments.isArray() && arguments.elements().size() == call->values.size(),
            "no value breaks out of its literal");
}

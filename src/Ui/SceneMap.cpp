#include "Ui/SceneMap.h"

Screen *SceneMap::instantiate(const QString &identifier) const
{
    const Factory factory = scenes_.value(identifier);
    return factory ? factory() : nullptr;
}

const SceneMap::Route *SceneMap::route(const Screen *source, const QString &identifier) const
{
    for (const Route &known : routes_) {
        if (known.identifier == identifier && known.leaves(source))
            return &known;
    }
    return nullptr;
}

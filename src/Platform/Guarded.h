#pragma once

#include <QObject>
#include <QPointer>
#include <utility>

/// Wraps a completion so that it runs only while `receiver` is alive.
template <class Function>
auto guarded(const QObject *receiver, Function function)
{
    return [alive = QPointer<const QObject>(receiver), function = std::move(function)](auto &&...arguments) mutable {
        if (alive)
            function(std::forward<decltype(arguments)>(arguments)...);
    };
}

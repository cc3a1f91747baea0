#pragma once

#include <QWidget>

/// What a user sees of a window, and can reach in it. It knows nothing of the client, so the probe can use it too.
namespace Sight {

/// The part of the widget that its parents do not clip, in window coordinates.
QRect exposedRect(const QWidget *widget);
/// From top to bottom and then from left to right.
QList<QWidget *> visibleWidgets(const QWidget *window);
QStringList texts(const QWidget *window);
/// The uncovered widget whose text or accessible name is exactly `text`, controls before labels and a screen's title
/// last; null when there is none.
QWidget *reachable(const QWidget *window, const QString &text);

} // namespace Sight

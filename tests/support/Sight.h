#pragma once

#include <QWidget>

#include <ostream>

class QTextEdit;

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

/// How many lines of the text show whole, and how many only in part, as if cut.
struct ShownLines {
    int whole = 0, inPart = 0;
    bool operator==(const ShownLines &) const = default;
    friend std::ostream &operator<<(std::ostream &out, const ShownLines &lines)
    {
        return out << lines.whole << " whole and " << lines.inPart << " in part";
    }
};
ShownLines shownLines(const QTextEdit *view);

} // namespace Sight

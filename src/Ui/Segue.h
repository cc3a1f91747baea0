#pragma once

#include <QString>

class Screen;

/// One step from a screen to another.
struct Segue {
    QString identifier;
    Screen *source = nullptr;
    Screen *destination = nullptr;

    /// The source as a T, or null.
    template <class T>
    T *sourceAs() const
    {
        return dynamic_cast<T *>(source);
    }

    /// The destination as a T, or the screen that it shows inside it; null when neither is one.
    template <class T>
    T *destinationAs() const
    {
        for (Screen *screen = destination; screen; screen = inside(screen)) {
            if (auto *found = dynamic_cast<T *>(screen))
                return found;
        }
        return nullptr;
    }

private:
    static Screen *inside(Screen *screen);
};

/// A screen that "closeUnwind" can return to. `close` runs while the source is still alive, to read its results.
class UnwindTarget {
public:
    virtual ~UnwindTarget() = default;
    virtual void close(const Segue &segue) = 0;
};

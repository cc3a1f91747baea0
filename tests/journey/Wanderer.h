#pragma once

#include "support/ChatApp.h"
#include "support/FakeCamera.h"

#include <QRandomGenerator>

/// What a wanderer has done so far. It prefers what it has pressed least, which takes it off the beaten track.
struct Trail {
    QHash<QString, int> presses;
    /// The classes of the screens that a random step has led to.
    QSet<QString> screens;
};

/// A user who presses things at random, while replies come late and out of order, messages arrive and time passes.
/// Each step is printed before it is taken, so that the output of a crash tells how it came about.
class Wanderer {
public:
    Wanderer(ChatApp &app, Trail &trail, quint32 seed);

    /// One tap, key or back. On the login screen it signs in again first.
    void step();

private:
    struct Target {
        QString name;
        QRect area;
    };

    void act();
    int backPercent() const;
    void letTheWorldMove();
    /// Until nothing that the client, its pages or the chat server have started is under way, but what is held.
    void comeToRest();
    void holdReplies();
    void catchUp();
    void signInAgain();
    Target pickTarget();
    QPoint pointIn(const QRect &area);
    QString screenName() const;
    void tell(const QString &action) const;

    bool chance(int percent) { return random_.bounded(100) < percent; }
    template <class T>
    T oneOf(const QList<T> &choices)
    {
        return choices[random_.bounded(int(choices.size()))];
    }

    ChatApp &app_;
    Trail &trail_;
    QRandomGenerator random_;
    /// The screen that it started on, and is slow to leave.
    QPointer<Screen> home_;
    FakeCamera camera_;
};

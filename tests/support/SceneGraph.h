#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

class Screen;

/// The map of the app as the storyboard and the screens' code draw it together. A screen leads to another by a segue
/// that its code performs or by a scene that it makes by name. A class that is no screen (the app's delegate, the
/// wallet kit) lends what it opens to every class whose files include its header. An identifier that the code computes
/// is followed back through a helper's parameter to the literals that its callers pass, and through a getter to the
/// literals that its definitions return.
class SceneGraph {
public:
    /// Where a user comes in: the login screen, and another app's request to pay, by a norved:// address.
    static inline const QStringList entries = {"startViewController", "knPayNavigationController"};

    /// Reads the storyboard, which the app has loaded, and the sources below src/Controllers.
    SceneGraph();
    ~SceneGraph();
    SceneGraph(const SceneGraph &) = delete;
    SceneGraph &operator=(const SceneGraph &) = delete;

    /// "file:line: what is wrong", for each segue or scene that the code names and the storyboard lacks, and each
    /// identifier that could not be followed back to a literal.
    QStringList complaints;

    /// The classes of every screen that the storyboard makes, with the containers.
    QSet<QString> screens() const { return screens_; }
    /// Those that show other screens inside them.
    QSet<QString> containers() const { return containers_; }
    /// The classes that a scene is made of: the screen and whatever it shows inside it.
    QStringList classesOf(const QString &scene) const { return sceneClasses_.value(scene); }
    /// The classes that the scenes lead to, theirs included.
    QSet<QString> reachableFrom(const QStringList &scenes) const;

private:
    QList<Screen *> made_;
    QHash<QString, QStringList> sceneClasses_;
    QSet<QString> screens_, containers_;
    QHash<QString, QSet<QString>> leadsTo_;
};

/// Classes in order, for a message that reads.
QStringList sorted(const QSet<QString> &classes);

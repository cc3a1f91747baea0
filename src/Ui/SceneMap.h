#pragma once

#include "Platform/Root.h"
#include "Ui/NavigationController.h"

/// The scenes and segues by which screens open each other. The storyboard fills it.
class SceneMap : public Shared<SceneMap> {
public:
    enum Kind { Push, Modal, ReplaceRoot };
    using Factory = std::function<Screen *()>;

    struct Route {
        bool (*leaves)(const Screen *source);
        QString identifier;
        Kind kind;
        Factory make;
    };

    /// Makes a `To`, as the first screen of a `Navigation` when one is given.
    template <class To, class Navigation = void>
    static Screen *make()
    {
        if constexpr (std::is_void_v<Navigation>) {
            return new To;
        } else {
            auto *navigation = new Navigation;
            navigation->pushViewController(new To);
            return navigation;
        }
    }

    template <class To, class Navigation = void>
    void scene(const QString &identifier)
    {
        scenes_.insert(identifier, make<To, Navigation>);
    }

    /// The segue also leaves the subclasses of `From`.
    template <class From, class To, class Navigation = void>
    void segue(const QString &identifier, Kind kind = Push)
    {
        const auto leaves = [](const Screen *source) { return dynamic_cast<const From *>(source) != nullptr; };
        routes_.append({leaves, identifier, kind, make<To, Navigation>});
    }

    /// Null for an unknown identifier.
    Screen *instantiate(const QString &identifier) const;
    const Route *route(const Screen *source, const QString &identifier) const;

    /// The whole map, for the checks of it.
    QStringList sceneIdentifiers() const { return scenes_.keys(); }
    const QList<Route> &routes() const { return routes_; }

private:
    QHash<QString, Factory> scenes_;
    QList<Route> routes_;
};

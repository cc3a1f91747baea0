#pragma once

#include <QString>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

/// Owns every shared instance and names the data directory. One lives at a time: `main` makes it, or each test.
class Root {
public:
    /// Creates the directory when it is missing, for its owner alone.
    explicit Root(const QString &dataDirectory);
    ~Root();
    Root(const Root &) = delete;
    Root &operator=(const Root &) = delete;

    static QString dataDirectory();
    static QString dataPath(const QString &fileName);

    /// The one T, made on first use; its `init()`, if it has one, runs once it is fully constructed.
    template <class T>
    static T &shared()
    {
        if (void *found = find(typeid(T)))
            return *static_cast<T *>(found);
        const auto made = std::make_shared<T>();
        adopt(typeid(T), made);
        if constexpr (requires { made->init(); })
            made->init();
        return *made;
    }

private:
    static void *find(std::type_index type);
    static void adopt(std::type_index type, std::shared_ptr<void> instance);

    QString directory_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> instances_;
    std::vector<std::type_index> creationOrder_;
};

/// Gives T its `sharedInstance()`.
template <class T>
struct Shared {
    static T &sharedInstance() { return Root::shared<T>(); }
};

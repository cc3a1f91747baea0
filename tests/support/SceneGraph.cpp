/*
 * Builds a directed graph of class names from two sources: live screens made through SceneMap, and
 * the text of the controllers' sources, searched with regular expressions. CodeReader first
 * indexes getters, base classes and includes, then uses that index to trace the first argument of
 * segue and scene calls back to string literals. The SceneGraph constructor joins these uses with
 * the screens it has made and records the edges in leadsTo_, which reachableFrom() walks. Both
 * stages append to the same list of complaints, so a mismatch does not stop the reading.
 */
#include "support/SceneGraph.h"

#include "Ui/SceneMap.h"
#include "Ui/TabBarController.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cxxabi.h>

namespace {

// The typeid of a dereferenced polymorphic pointer is that of the object's dynamic class, so a
// subclass goes by its own name here. The pointer must not be null.
QString classOf(const Screen *screen)
{
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void *)> name(
        abi::__cxa_demangle(typeid(*screen).name(), nullptr, nullptr, nullptr), std::free);
    return name.get();
}

/// A screen and whatever it shows inside it, outermost first.
QList<Screen *> layersOf(Screen *screen)
{
    // The walk follows visibleChild() down, so of several children a container contributes the one
    // it shows now. Null gives an empty list.
    QList<Screen *> layers;
    for (; screen; screen = screen->visibleChild())
        layers << screen;
    return layers;
}

QStringList namesOf(const QList<Screen *> &screens)
{
    QStringList classes;
    for (const Screen *screen : screens)
        classes << classOf(screen);
    return classes;
}

/// One file below src/Controllers, and the class that it is named after.
struct Source {
    // Relative to src/, such as "Controllers/A/B.cpp", which is the form that complaints print.
    QString path;
    // The file name without its last suffix, so a header and its .cpp count for the same class.
    QString owner;
    QString text;

    QString where(qsizetype at) const { return path + ":" + QString::number(text.left(at).count('\n') + 1); }
};

/// An identifier that the code names, for which class, and where.
struct Use {
    QString owner;
    QString identifier;
    QString where;
    /// The getter that returns it, if it is a getter's.
    QString getter = {};
};

/// The arguments of the call whose parenthesis opens at `open`, trimmed.
QStringList argumentsAt(const QString &text, qsizetype open)
{
    // Splits at commas of the outermost level: "(a, f(b, c))" gives "a" and "f(b, c)". Empty
    // parentheses give one empty argument rather than an empty list. If the text ends before the
    // closing parenthesis, the argument under way is dropped.
    QStringList arguments;
    QString current;
    int depth = 0;
    for (qsizetype at = open + 1; at < text.size(); ++at) {
        const QChar c = text[at];
        // A quoted literal is copied whole, so that a comma or bracket inside it neither splits an
        // argument nor changes the depth.
        if (c == u'"' || c == u'\'') {
            qsizetype end = at + 1;
            // A backslash skips the character after it too, so an escaped quote does not end the
            // literal.
            while (end < text.size() && text[end] != c)
                end += text[end] == u'\\' ? 2 : 1;
            current += text.mid(at, end - at + 1);
            at = end;
            continue;
        }
        if (c == u'(' || c == u'[' || c == u'{') {
            // The next branch lowers the depth as part of its test: a closing bracket found at
            // depth 0 is the call's own and ends the list, while a deeper one falls through and is
            // copied.
            ++depth;
        } else if ((c == u')' || c == u']' || c == u'}') && depth-- == 0) {
            arguments << current.trimmed();
            break;
        } else if (c == u',' && depth == 0) {
            arguments << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    return arguments;
}

/// The segues and scenes that the sources below src/Controllers name, and the classes that they know of.
class CodeReader {
public:
    explicit CodeReader(QStringList &complaints);

    // Filled by read() during construction, in the order of the sources.
    QList<Use> segues, scenes;
    /// Every literal that a getter of that name returns, by the class that returns it.
    QHash<QString, QList<Use>> getters;
    /// The headers below Controllers/ that the files of a class include.
    QHash<QString, QSet<QString>> includes;
    // Direct bases by the name of the derived class, as the sources write them. Indirect ones are
    // found by following the table repeatedly.
    QHash<QString, QStringList> bases;

private:
    struct Helper {
        QString name;
        // The position among the helper's parameters, from 0; -1 means that no helper was found.
        qsizetype parameter = -1;
    };

    void read(const Source &source);
    void resolve(const Source &source, qsizetype at, const QString &argument, QList<Use> &into, int depth);
    /// The nearest lambda or member function before `at` with a parameter of that name.
    Helper helperWithParameter(const Source &source, qsizetype at, const QString &parameter) const;

    // A reference to the caller's list, which must outlive the reader.
    QStringList &complaints_;
    QList<Source> sources_;
};

// Works in two passes. The getters of all the sources must be known before the first call is
// resolved, because a call may name a getter that is defined in a file read later.
CodeReader::CodeReader(QStringList &complaints) : complaints_(complaints)
{
    const QString root = TESTS_SOURCE_DIR "/../src/";
    QDirIterator files(root + "Controllers", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        // Leaving out Storyboard.cpp keeps calls inside it from counting as uses by the
        // controllers. A file that cannot be opened is passed over in silence.
        if (QFileInfo(path).fileName() == u"Storyboard.cpp" || !file.open(QIODevice::ReadOnly))
            continue;
        sources_.append({path.mid(root.size()), QFileInfo(path).completeBaseName(), QString::fromUtf8(file.readAll())});
    }

    // Matches a const getter whose body begins by returning one literal, such as name() const
    // override { return "x"; }. Getters that compute their result do not enter the table.
    static const QRegularExpression getter(R"re(\b(\w+)\(\)\s*const\s*(?:override\s*)?\{\s*return\s*"([^"]*)"\s*;)re");
    // Skips access specifiers and virtual before a base's name: "public virtual Base" gives
    // "Base".
    static const QRegularExpression base(R"(^(?:(?:public|protected|private|virtual)\s+)*(\w+))");
    // The base list may hold neither a brace nor a semicolon, so the match cannot run on from one
    // declaration into another.
    static const QRegularExpression derived(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{)");
    static const QRegularExpression include(R"re(#include "Controllers/(?:\w+/)*(\w+)\.h")re");
    for (const Source &source : std::as_const(sources_)) {
        for (const QRegularExpressionMatch &match : getter.globalMatch(source.text))
            getters[match.captured(1)].append(
                {source.owner, match.captured(2), source.where(match.capturedStart()), match.captured(1)});
        for (const QRegularExpressionMatch &match : derived.globalMatch(source.text)) {
            for (const QString &part : match.captured(2).split(','))
                bases[match.captured(1)] << base.match(part.trimmed()).captured(1);
        }
        for (const QRegularExpressionMatch &match : include.globalMatch(source.text))
            includes[source.owner] << match.captured(1);
    }
    for (const Source &source : std::as_const(sources_))
        read(source);
}

void CodeReader::read(const Source &source)
{
    static const QRegularExpression call(R"(\b(performSegue|Storyboard::instantiate)\()");
    for (const QRegularExpressionMatch &match : call.globalMatch(source.text)) {
        // The match ends just after the opening parenthesis, and argumentsAt() wants the position
        // of that parenthesis.
        const QStringList arguments = argumentsAt(source.text, match.capturedEnd() - 1);
        if (!arguments.isEmpty())
            resolve(source, match.capturedStart(), arguments[0], match.captured(1) == u"performSegue" ? segues : scenes,
                    0);
    }
}

void CodeReader::resolve(const Source &source, qsizetype at, const QString &argument, QList<Use> &into, int depth)
{
    // The forms are tried in order: literals, a known getter, then a helper's parameter. What fits
    // none of them ends as a complaint.
    static const QRegularExpression literal(R"re("([^"\\]*)")re");
    static const QRegularExpression getterCall(R"(^(\w+)\(\)$)");
    static const QRegularExpression name(R"(^\w+$)");
    // A choice between literals names each of them.
    if (argument.contains('"')) {
        // For the argument ok ? "a" : "b" both "a" and "b" are recorded, at the place of the call.
        for (const QRegularExpressionMatch &match : literal.globalMatch(argument))
            into.append({source.owner, match.captured(1), source.where(at)});
        return;
    }
    if (const auto match = getterCall.match(argument); match.hasMatch() && getters.contains(match.captured(1))) {
        // These uses keep the getter's own class and place, not those of the call, so that the
        // constructor can look for subclasses that return another literal.
        into << getters.value(match.captured(1));
        return;
    }
    if (const Helper helper = helperWithParameter(source, at, argument);
        depth < 3 && name.match(argument).hasMatch() && helper.parameter >= 0) {
        // The lookbehind rejects a name after a colon or word character, which leaves out the
        // helper's own definition as Class::name( and longer names that end alike.
        const QRegularExpression calls(R"((?<![\w:])\b)" + helper.name + R"(\s*\()");
        // Counts the calls that pass the parameter. When there are none in this file, the
        // identifier stays unknown and the complaint below is reached.
        int followed = 0;
        for (const QRegularExpressionMatch &match : calls.globalMatch(source.text)) {
            const QStringList arguments = argumentsAt(source.text, match.capturedEnd() - 1);
            if (arguments.size() > helper.parameter) {
                // The caller's argument may itself be a parameter, so the search goes on from
                // there. With depth counted from 0 and the limit at 3, at most three helpers are
                // followed in a row, which also ends a helper that calls itself.
                resolve(source, match.capturedStart(), arguments[helper.parameter], into, depth + 1);
                ++followed;
            }
        }
        // A helper that other files call hides whose segue it performs.
        if (followed > 0)
            return;
    }
    complaints_ << source.where(at) + ": cannot follow " + argument + " back to the identifiers that it stands for";
}

CodeReader::Helper CodeReader::helperWithParameter(const Source &source, qsizetype at, const QString &parameter) const
{
    // The first group is the name of a lambda, as in name = [...](, and the second that of a
    // member function defined at the start of a line.
    static const QRegularExpression definition(R"((\w+)\s*=\s*\[[^\]]*\]\s*\(|^[\w:<>*& ]*?\b\w+::(\w+)\()",
                                               QRegularExpression::MultilineOption);
    // The name must end the parameter's declaration: "const QString &id" matches id, but "const
    // QString &idle" does not.
    const QRegularExpression named(R"(\b)" + QRegularExpression::escape(parameter) + "$");
    Helper nearest;
    for (const QRegularExpressionMatch &match : definition.globalMatch(source.text)) {
        // Matches come in the order of the text, so the last one kept before this point is the
        // nearest.
        if (match.capturedStart() >= at)
            break;
        const QStringList parameters = argumentsAt(source.text, match.capturedEnd() - 1);
        for (qsizetype index = 0; index < parameters.size(); ++index) {
            if (named.match(parameters[index]).hasMatch())
                nearest = {match.captured(1).isEmpty() ? match.captured(2) : match.captured(1), index};
        }
    }
    return nearest;
}

} // namespace

SceneGraph::SceneGraph()
{
    const SceneMap &map = SceneMap::sharedInstance();
    // Complaints about identifiers that could not be traced are thus in the list before those
    // about the storyboard.
    const CodeReader code(complaints);

    // One of each screen that the storyboard makes, which is all that the segues' tests need.
    QHash<QString, Screen *> screenOf;
    // Keyed by the address of the route, so map.routes() and map.route() must refer to the same
    // objects.
    QHash<const SceneMap::Route *, QStringList> routeClasses;
    const auto make = [&](Screen *screen) {
        // Holds what the storyboard returned, not the layers inside it.
        made_ << screen;
        const QList<Screen *> layers = layersOf(screen);
        for (qsizetype index = 0; index < layers.size(); ++index) {
            // Of several screens of one class, the last one made stands for the class.
            screenOf.insert(classOf(layers[index]), layers[index]);
            screens_ << classOf(layers[index]);
            if (dynamic_cast<NavigationController *>(layers[index]) || dynamic_cast<TabBarController *>(layers[index]))
                containers_ << classOf(layers[index]);
            // Showing a screen inside counts as leading to it, without any segue in the code.
            if (index > 0)
                leadsTo_[classOf(layers[index - 1])] << classOf(layers[index]);
        }
        return namesOf(layers);
    };
    for (const QString &scene : map.sceneIdentifiers())
        sceneClasses_.insert(scene, make(map.instantiate(scene)));
    for (const SceneMap::Route &route : map.routes())
        routeClasses.insert(&route, make(route.make()));

    // A std::function, because a lambda held by auto could not call itself here. A type counts as
    // its own base.
    const std::function<bool(const QString &, const QString &)> isA = [&](const QString &type, const QString &base) {
        const QStringList parents = code.bases.value(type);
        return type == base ||
               std::any_of(parents.begin(), parents.end(), [&](const QString &parent) { return isA(parent, base); });
    };
    // A getter's literal holds for the subclasses that do not return one of their own.
    const auto overrides = [&](const QString &type, const Use &use) {
        // Say A returns "x", its subclass B returns "y", and C derives from B. A's literal then
        // does not hold for C, because B stands between them. A use that came from no getter has
        // an empty name here, finds no definitions and is not overridden.
        const QList<Use> definitions = code.getters.value(use.getter);
        return std::any_of(definitions.begin(), definitions.end(), [&](const Use &other) {
            return other.owner != use.owner && isA(type, other.owner) && isA(other.owner, use.owner);
        });
    };
    const auto screensThatAre = [&](const QString &owner, const Use &use = {}) {
        QList<Screen *> found;
        for (auto each = screenOf.cbegin(); each != screenOf.cend(); ++each) {
            if (isA(each.key(), owner) && !overrides(each.key(), use))
                found << each.value();
        }
        return found;
    };

    for (const Use &use : code.segues) {
        // This identifier is not looked up among the routes and adds no edge.
        if (use.identifier == u"closeUnwind")
            continue;
        // A segue performed in a base class is checked for each subclass that the storyboard
        // makes.
        const QList<Screen *> sources = screensThatAre(use.owner, use);
        if (sources.isEmpty())
            complaints << use.where + ": the storyboard makes no " + use.owner + " to perform \"" + use.identifier +
                              "\"";
        for (Screen *source : sources) {
            if (const SceneMap::Route *route = map.route(source, use.identifier)) {
                leadsTo_[classOf(source)] += QSet<QString>(routeClasses[route].begin(), routeClasses[route].end());
                routeClasses.remove(route);
            } else
                complaints << use.where + ": no segue \"" + use.identifier + "\" of the storyboard leaves " +
                                  classOf(source);
        }
    }
    // Routes matched by a use were taken out above, so those left have no use in the code.
    for (const SceneMap::Route *route : routeClasses.keys())
        complaints << "Controllers/Storyboard.cpp: no code performs \"" + route->identifier + "\"";
    for (const Use &use : code.scenes) {
        if (!sceneClasses_.contains(use.identifier))
            complaints << use.where + ": \"" + use.identifier + "\" is no scene of the storyboard";
        // For an unknown scene value() gives an empty list, so the complaint is all that comes of
        // it.
        for (const QString &type : sceneClasses_.value(use.identifier))
            leadsTo_[use.owner] << type;
    }
    // The app's delegate, the URL entry and the wallet kit open scenes for the classes that use them.
    for (auto each = code.includes.cbegin(); each != code.includes.cend(); ++each) {
        for (const QString &header : each.value()) {
            // A class that is no screen becomes a node between: if A includes Kit.h and Kit opens
            // a scene, A leads to Kit and Kit to the scene. Including a screen's header alone adds
            // no edge, as it does not open the screen.
            if (screensThatAre(header).isEmpty())
                leadsTo_[each.key()] << header;
        }
    }
}

SceneGraph::~SceneGraph()
{
    qDeleteAll(made_);
}

QSet<QString> SceneGraph::reachableFrom(const QStringList &scenes) const
{
    // A stack of classes still to visit. Classes already reached are skipped, so circles in the
    // graph end. The result can also hold classes that are no screens, since the includes put them
    // among the edges.
    QStringList next;
    for (const QString &scene : scenes)
        next << sceneClasses_.value(scene);
    QSet<QString> reached;
    while (!next.isEmpty()) {
        const QString type = next.takeLast();
        if (!reached.contains(type)) {
            reached << type;
            next << leadsTo_.value(type).values();
        }
    }
    return reached;
}

QStringList sorted(const QSet<QString> &classes)
{
    // The order of a QSet is arbitrary and may differ from run to run.
    QStringList list(classes.begin(), classes.end());
    list.sort();
    return list;
}

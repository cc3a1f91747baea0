#include "journey/Wanderer.h"

#include "Controllers/LoginController/KNLoginController.h"
#include "Platform/Clock.h"
#include "Platform/Http.h"
#include "Service/KNBaseService.h"
#include "Service/KNXMPPStreamDelegate.h"
#include "Ui/Overlay.h"
#include "Ui/TabBar.h"
#include "Ui/TableCell.h"
#include "Ui/WebView.h"
#include "sandbox/Pictures.h"

#include <QKeySequence>
#include <QTest>
#include <cxxabi.h>

namespace {

/// Everything but the chat server's own requests.
const QStringList delayedPaths = {"/norv", "/pictures/", "/circle/", "/apps/", "/wallet"};

QString classOf(const QObject *object)
{
    const std::unique_ptr<char, void (*)(void *)> name(
        abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, nullptr), std::free);
    return name.get();
}

/// Until the page has answered a script. One that is being left may never answer.
void awaitAnswer(const QPointer<WebView> &view)
{
    if (!view || view->address().isEmpty())
        return;
    const auto answered = std::make_shared<bool>(false);
    view->evaluate("0", [answered](const QVariant &) { *answered = true; });
    waitFor([&] { return *answered; }, 5000);
}

bool invitesAPress(const QWidget *widget)
{
    return widget->focusPolicy() != Qt::NoFocus || widget->testAttribute(Qt::WA_SetCursor) ||
           !widget->accessibleName().isEmpty() || widget->inherits("QAbstractButton") ||
           dynamic_cast<const TableCell *>(widget);
}

bool leadsAway(const QWidget *widget)
{
    return widget && (dynamic_cast<const NavigationBar *>(widget) || dynamic_cast<const TabBar *>(widget) ||
                      leadsAway(widget->parentWidget()));
}

QString labelOf(const QWidget *widget)
{
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    const auto *label = widget->findChild<QLabel *>({}, Qt::FindDirectChildrenOnly);
    return label ? label->text() : QString();
}

} // namespace

Wanderer::Wanderer(ChatApp &app, Trail &trail, quint32 seed)
    : app_(app), trail_(trail), random_(seed), home_(app.window().topScreen())
{
    comeToRest();
    holdReplies();
}

void Wanderer::step()
{
    if (app_.top<KNLoginController>() && !app_.window().topOverlay())
        signInAgain();
    const QString before = screenName();
    act();
    letTheWorldMove();
    if (screenName() != before)
        trail_.screens << screenName();
}

void Wanderer::act()
{
    static const QList<Qt::Key> keys = {Qt::Key_Return,   Qt::Key_Return, Qt::Key_Tab,   Qt::Key_Tab,
                                        Qt::Key_Space,    Qt::Key_F5,     Qt::Key_F5,    Qt::Key_Left,
                                        Qt::Key_Up,       Qt::Key_Right,  Qt::Key_Down,  Qt::Key_Backspace,
                                        Qt::Key_PageDown, Qt::Key_End,    Qt::Key_Delete};
    static const QStringList words = {"123456",        "654321", "13800002144",
                                      "13800002145",   "好的",   "👩‍🏫\n%zz",
                                      "<b>'\"&</b>%1", " ",      QString(300, QChar(u'长'))};
    const QRect window = app_.window().rect();
    const QObject *focus = QGuiApplication::focusObject();
    const int roll = random_.bounded(100);

    if (focus && (focus->inherits("QLineEdit") || focus->inherits("QTextEdit")) && chance(40)) {
        const QString word = oneOf(words);
        tell("type " + word.left(12).simplified());
        app_.type(word);
    } else if (chance(backPercent())) {
        tell("back");
        app_.press(Qt::Key_Escape);
    } else if (roll < 73) {
        const Target target = pickTarget();
        const bool isLong = roll < 5;
        tell((isLong ? "long press " : "tap ") + target.name);
        app_.tapAt(pointIn(target.area), isLong ? Qt::RightButton : Qt::LeftButton);
    } else if (roll < 78) {
        const QPoint point = pointIn(window);
        tell(QString("double tap at %1,%2").arg(point.x()).arg(point.y()));
        QTest::mouseDClick(app_.window().windowHandle(), Qt::LeftButton, {}, point);
        app_.settle();
    } else if (roll < 90) {
        const Qt::Key key = oneOf(keys);
        tell("press " + QKeySequence(key).toString());
        app_.press(key);
    } else if (roll < 96) {
        const int turns = random_.bounded(-4, 8);
        const QPoint point = pointIn(window);
        tell("wheel " + QString::number(turns));
        app_.wheel(turns, point, chance(20) ? Qt::ControlModifier : Qt::NoModifier);
    } else {
        const QPoint from = pointIn(window), to = pointIn(window);
        tell(QString("drag %1,%2 to %3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()));
        app_.drag(from, to);
    }
}

int Wanderer::backPercent() const
{
    // Chats and contact cards open each other without end.
    const Screen *top = app_.window().topScreen();
    return top == home_ ? 1 : 2 * int(app_.window().screensBelow(top).size());
}

void Wanderer::letTheWorldMove()
{
    if (const int held = app_.server.heldCount(); chance(25)) {
        catchUp();
        holdReplies();
    } else if (chance(50) && held > 0) {
        app_.server.releaseOne({}, random_.bounded(held));
    }
    if (chance(3)) {
        const sandbox::ChatMessage message{.id = QString::number(random_.generate()),
                                           .sender = oneOf<QString>({"1003", "1005", "2144", "9999"}),
                                           .body = "在吗？",
                                           .category = chance(25) ? "会议提醒" : ""};
        tell("a message arrives");
        app_.desk.deliver(KNBaseService::getDataOwner(), {message});
    }
    if (camera_.isRunning() && chance(60))
        chance(90) ? camera_.deliver(sandbox::Pictures::photo(1, {160, 120})) : camera_.fail();
    // Long enough for a toast to go, a retry, a time-out, and the token and every cache to age.
    if (chance(10))
        Clock::sharedInstance().advance(oneOf<int>({500, 2500, 2500, 2500, 11'000, 11'000, 61'000}));
    if (random_.bounded(300) == 0)
        Clock::sharedInstance().jump(13 * 3600 * 1000);
    comeToRest();
}

void Wanderer::comeToRest()
{
    app_.settle();
    // A page runs in processes of its own. A script's answer comes after the input and the commands sent before it.
    QList<QPointer<WebView>> views;
    // Without Q_OBJECT of its own, findChildren<WebView *> would give every widget.
    for (QWidget *widget : app_.window().findChildren<QWidget *>()) {
        if (auto *view = dynamic_cast<WebView *>(widget))
            views << view;
    }
    for (const QPointer<WebView> &view : views) {
        awaitAnswer(view);
        if (!view || !view->isLoading())
            continue;
        // The client's requests that are out are held, but those that wait for a connection or are still on their
        // way, which a held request of the page's lets `settle` take for held; any more held are the page's.
        waitFor([&] {
            const int clientsHeld = std::min(Http::sharedInstance().pendingCount(), TestApp::connectionsToAHost);
            return !view || !view->isLoading() || app_.server.heldCount() > clientsHeld;
        });
        awaitAnswer(view);
    }
    // Stanzas cross a socket to another process, which answers in its own time; signing in takes several.
    waitFor([this] { return !app_.client().isConnecting(); });
    if (app_.client().isAuthenticated())
        app_.awaitChat();
}

void Wanderer::holdReplies()
{
    for (const QString &path : delayedPaths)
        app_.server.hold(path);
}

void Wanderer::catchUp()
{
    for (const QString &path : delayedPaths)
        app_.server.release(path);
    comeToRest();
}

void Wanderer::signInAgain()
{
    catchUp();
    // A sign-in may have been under way, and other late replies may have had something to say.
    if (app_.top<KNLoginController>() && !app_.window().topOverlay()) {
        tell("sign in");
        app_.signIn("teacher", "教师", app_.school.account("teacher").password);
    }
    holdReplies();
}

Wanderer::Target Wanderer::pickTarget()
{
    Window &window = app_.window();
    const QWidget *front = window.topOverlay() ? static_cast<QWidget *>(window.topOverlay()) : &window;
    const bool staysHome = window.topScreen() == home_ && chance(90);
    QMap<QString, QList<Target>> kinds;
    for (const QWidget *widget : front->findChildren<QWidget *>()) {
        if (!widget->isVisible() || !invitesAPress(widget) || (staysHome && leadsAway(widget)))
            continue;
        const QRect area = widget->visibleRegion().boundingRect().translated(widget->mapTo(&window, QPoint()));
        if (!area.isEmpty()) {
            kinds[classOf(widget->parent()) + classOf(widget)].append(
                {classOf(widget) + ' ' + labelOf(widget).left(16).simplified(), area});
        }
    }

    // One draw by weight. The rows of a long list share theirs, so as not to crowd out the buttons around it.
    Target picked{"the window", window.rect()};
    const QString screen = screenName();
    double total = 0;
    for (const QList<Target> &kind : std::as_const(kinds)) {
        for (const Target &target : kind) {
            const double weight = 1 / std::sqrt(double(kind.size()) * (1 + trail_.presses.value(screen + target.name)));
            if (random_.bounded(total += weight) < weight)
                picked = target;
        }
    }
    ++trail_.presses[screen + picked.name];
    return picked;
}

QPoint Wanderer::pointIn(const QRect &area)
{
    return area.topLeft() + QPoint{random_.bounded(area.width()), random_.bounded(area.height())};
}

QString Wanderer::screenName() const
{
    return classOf(app_.window().topScreen());
}

void Wanderer::tell(const QString &action) const
{
    std::printf("%s: %s\n", qPrintable(screenName()), qUtf8Printable(action));
    std::fflush(stdout);
}

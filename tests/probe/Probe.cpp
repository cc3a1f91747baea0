/*
 * A plugin that runs inside the client and connects to the socket named in NORVED_PROBE. Each line
 * that comes in holds a number, a question and a text, and the reply carries the same number.
 * `ask` looks at the first visible window and answers at once, except for questions to a web page,
 * which are passed on to a library and answered when the script is done.
 */
#include "support/Sight.h"

#include <QApplication>
#include <QGenericPlugin>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLibrary>
#include <QLocalSocket>
#include <netinet/in.h>

namespace {

using Answer = std::function<void(const QJsonValue &)>;

/// Answers a test's questions about the window, a line of JSON each way. Clicks come from the X server, not from here.
class Probe : public QObject {
public:
    Probe()
    {
        qApp->installEventFilter(this);
        connect(&socket_, &QLocalSocket::readyRead, this, [this] {
            // One signal may bring several lines, or part of one. The part stays in the socket
            // until its end arrives.
            while (socket_.canReadLine()) {
                const QJsonArray question = QJsonDocument::fromJson(socket_.readLine()).array();
                // The number is copied into the callback, because a page may answer after later
                // questions have been dealt with.
                ask(question[1].toString(), question[2].toString(),
                    [this, number = question[0]](const QJsonValue &answer) {
                        socket_.write(QJsonDocument(QJsonArray{number, answer}).toJson(QJsonDocument::Compact) + '\n');
                        socket_.flush();
                    });
            }
        });
        socket_.connectToServer(qEnvironmentVariable("NORVED_PROBE"));
    }

protected:
    // Counts only the releases that reach the window itself. The same release is then passed on to
    // the widgets in it, and would otherwise count more than once. Returning false lets each event
    // go its way.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        clicks_ += event->type() == QEvent::MouseButtonRelease && watched->isWindowType();
        return false;
    }

private:
    // Clicks are made from outside, in screen coordinates: with the window's corner at 100,50 the
    // point 30,20 becomes 130,70.
    static QJsonValue screenPoint(const QWidget *window, QPoint point)
    {
        return QJsonArray{window->mapToGlobal(point).x(), window->mapToGlobal(point).y()};
    }

    static void cutConnectionsTo(int port)
    {
        // Tries each descriptor number, as the probe does not know the client's sockets.
        // `getpeername` fails on whatever is not a connected socket. Shutting down instead of
        // closing leaves the descriptor with its owner, who sees the connection end.
        for (int descriptor = 0; descriptor < 1024; ++descriptor) {
            sockaddr_in peer{};
            socklen_t size = sizeof peer;
            if (getpeername(descriptor, reinterpret_cast<sockaddr *>(&peer), &size) == 0 &&
                peer.sin_family == AF_INET && ntohs(peer.sin_port) == port)
                shutdown(descriptor, SHUT_RDWR);
        }
    }

    static void askPage(const QWidget *window, const QString &script, const Answer &answer)
    {
        for (QWidget *widget : Sight::visibleWidgets(window)) {
            // A library of its own, so that the client still loads the web engine by itself.
            if (widget->inherits("QWebEngineView")) {
                // The function is found by name and called through a cast, so nothing checks its
                // type: change the parameters here and in `runInPage` together.
                const auto run =
                    QLibrary::resolve(qEnvironmentVariable("QT_PLUGIN_PATH") + "/libpage-probe.so", "runInPage");
                return reinterpret_cast<void (*)(QWidget *, const QString &, const Answer &)>(run)(widget, script,
                                                                                                   answer);
            }
        }
        // With no page in sight the answer is null, so that the asker is not left waiting.
        answer({});
    }

    void ask(const QString &question, const QString &text, const Answer &answer) const
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto shown = std::ranges::find_if(windows, &QWidget::isVisible);
        if (shown == windows.end())
            return answer({});
        QWidget *window = *shown;
        if (question == u"texts")
            return answer(Sight::texts(window).join(" | "));
        if (question == u"find") {
            const QWidget *found = Sight::reachable(window, text);
            return answer(found ? screenPoint(window, Sight::exposedRect(found).center()) : QJsonValue());
        }
        if (question == u"page")
            return askPage(window, text, answer);
        if (question == u"type" && QGuiApplication::focusObject()) {
            QInputMethodEvent event;
            event.setCommitString(text);
            QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
            return answer(true);
        }
        if (question == u"cut")
            cutConnectionsTo(text.toInt());
        // Queued, so that the answer below is written before the window closes.
        if (question == u"close")
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        // `cut`, `close` and any question not known above get the number of clicks so far.
        answer(clicks_);
    }

    QLocalSocket socket_;
    int clicks_ = 0;
};

} // namespace

class ProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

public:
    QObject *create(const QString &, const QString &) override { return new Probe; }
};

#include "Probe.moc"

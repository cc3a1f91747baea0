#pragma once

#include "sandbox/Reply.h"
#include "sandbox/Request.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace httplib {
class Server;
}

namespace sandbox {

class Authority;

/// An HTTP server on loopback. Handlers run on its own threads, one at a time. Tests name requests by any piece of
/// their path, such as "oauth/token".
class Server {
public:
    using Handler = std::function<Reply(const Request &)>;

    Server();
    ~Server();

    /// Listens on `port`, or on any free one for 0. False when the port is taken.
    bool start(int port = 0);
    /// Speaks https with the authority's certificate from the next `start` on.
    void useTls(std::shared_ptr<const Authority> authority) { authority_ = std::move(authority); }
    /// Refuses connections until it is started again.
    void stop();
    int port() const { return port_; }

    /// A path that ends in "/" also answers for everything below it.
    void route(const QString &path, Handler handler);
    /// Keeps the handlers out while another thread reads or changes their state.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(mutex_); }

    QList<Request> requests(const QString &pathPiece = {}) const;
    /// The latest such request; an empty one when there was none.
    Request last(const QString &pathPiece) const;
    int count(const QString &pathPiece) const { return int(requests(pathPiece).size()); }
    void forgetRequests();

    /// Answers with this in place of the route until `restore`.
    void replace(const QString &pathPiece, Reply reply);
    void replace(const QString &pathPiece, Handler handler);
    /// A 200 with that body.
    void answer(const QString &pathPiece, const QByteArray &body) { replace(pathPiece, Reply{200, body}); }
    void fail(const QString &pathPiece, int status = 500)
    {
        replace(pathPiece, Reply::html("<h1>Server error</h1>", status));
    }
    void restore(const QString &pathPiece);

    /// Keeps the replies back. Each is worked out when its request arrives.
    void hold(const QString &pathPiece);
    /// Sends what was kept back, and holds no more.
    void release(const QString &pathPiece);
    /// Sends only the `index`th of those kept back, oldest first, and goes on holding.
    void releaseOne(const QString &pathPiece, int index = 0);
    int heldCount() const;

private:
    Reply respond(const Request &request);
    Handler handlerFor(const QString &path) const;

    mutable std::recursive_mutex mutex_;
    std::condition_variable_any released_;
    std::shared_ptr<const Authority> authority_;
    std::unique_ptr<httplib::Server> http_;
    std::thread listener_;
    int port_ = 0;
    bool stopping_ = false;

    QMap<QString, Handler> routes_;
    QMap<QString, Handler> replacements_;
    QStringList holds_;
    QList<const Request *> held_;
    QList<Request> requests_;
};

} // namespace sandbox

#include "sandbox/Server.h"

#include "sandbox/Authority.h"

#include <csignal>
#include <httplib.h>

namespace sandbox {

namespace {

constexpr int threadCount = 32;

Request read(const httplib::Request &raw, const httplib::ContentReader *content)
{
    Request request;
    request.method = QString::fromStdString(raw.method);
    request.target = QString::fromStdString(raw.target);
    request.path = request.target.section('?', 0, 0);
    request.query = parseFields(request.target.section('?', 1).toUtf8());
    for (const auto &[name, value] : raw.headers)
        request.headers.insert(QString::fromStdString(name).toLower(), QString::fromStdString(value));
    if (!content)
        return request;

    const auto receive = [&](const char *data, size_t size) {
        (request.parts.isEmpty() ? request.body : request.parts.last().data).append(data, qsizetype(size));
        return true;
    };
    const auto beginPart = [&](const httplib::MultipartFormData &part) {
        request.parts.append({QString::fromStdString(part.name), QString::fromStdString(part.filename),
                              QString::fromStdString(part.content_type)});
        return true;
    };
    if (raw.is_multipart_form_data())
        (*content)(beginPart, receive);
    else
        (*content)(receive);
    if (request.headers.value("content-type").startsWith("application/x-www-form-urlencoded"))
        request.form = parseFields(request.body);
    return request;
}

QString headerOf(const Reply &reply, const QString &name)
{
    for (auto header = reply.headers.begin(); header != reply.headers.end(); ++header)
        if (header.key().compare(name, Qt::CaseInsensitive) == 0)
            return header.value();
    return {};
}

/// Whether `ifRange` names the version of the resource that `reply` sends: its ETag, compared strongly, or its
/// Last-Modified.
bool isVersionOf(const QString &ifRange, const Reply &reply)
{
    if (ifRange.endsWith('"')) {
        const QString tag = headerOf(reply, "ETag");
        return tag.startsWith('"') && tag == ifRange;
    }
    const QString modified = headerOf(reply, "Last-Modified");
    return !modified.isEmpty() && modified == ifRange;
}

enum class Connection { Moves, Stands, Gone };

/// The library's look waits for the write time-out while the client reads nothing, and answers at once when the
/// client has gone.
Connection look(httplib::DataSink &sink)
{
    const auto start = std::chrono::steady_clock::now();
    if (sink.is_writable())
        return Connection::Moves;
    return std::chrono::steady_clock::now() - start >= std::chrono::seconds(1) ? Connection::Stands : Connection::Gone;
}

/// Writes the body a piece at a time, as a large file would go out. `stopping` tells a connection that stands still
/// that the server is going.
void writePaced(const Reply &reply, httplib::Response &response, const std::function<bool()> &stopping)
{
    const auto body = std::make_shared<QByteArray>(reply.body);
    const std::shared_ptr<Traffic> traffic = reply.traffic ? reply.traffic : std::make_shared<Traffic>();
    ++traffic->sending;
    const auto done = [traffic](bool) {
        --traffic->sending;
        ++traffic->finished;
    };
    const auto left = std::make_shared<qint64>(reply.breaksAfter >= 0 ? reply.breaksAfter : body->size());
    const auto provide = [body, rate = reply.bytesPerSecond, traffic, stopping, left](size_t offset, size_t length,
                                                                                      httplib::DataSink &sink) {
        Connection now = look(sink);
        if (now == Connection::Stands) {
            ++traffic->standing;
            while (now == Connection::Stands && !traffic->closesStanding && !stopping())
                now = look(sink);
            --traffic->standing;
            if (now == Connection::Stands)
                traffic->closedAt = qint64(offset);
        }
        if (now != Connection::Moves || *left == 0)
            return false;
        // Small pieces, so that a slow one notices soon that nobody reads it any more.
        const size_t piece = std::min<size_t>(
            {length, size_t(*left), rate > 0 ? std::clamp<size_t>(size_t(rate / 50), 64, 64 * 1024) : 64 * 1024});
        if (!sink.write(body->constData() + offset, piece))
            return false;
        *left -= qint64(piece);
        traffic->written += qint64(piece);
        if (rate > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(qint64(piece) * 1'000'000 / rate));
        return true;
    };
    const std::string type = reply.contentType.toStdString();
    if (reply.ranges)
        return response.set_content_provider(size_t(body->size()), type, provide, done);
    response.set_chunked_content_provider(
        type,
        [body, provide](size_t offset, httplib::DataSink &sink) {
            if (offset >= size_t(body->size())) {
                sink.done();
                return true;
            }
            return provide(offset, size_t(body->size()) - offset, sink);
        },
        done);
}

void write(const Reply &reply, httplib::Response &response, const std::function<bool()> &stopping)
{
    for (auto header = reply.headers.begin(); header != reply.headers.end(); ++header)
        response.set_header(header.key().toStdString(), header.value().toStdString());
    if (reply.status == 0) {
        response.status = 200;
        return response.set_content_provider(100, "text/plain",
                                             [](size_t, size_t, httplib::DataSink &) { return false; });
    }
    // Left open, the library answers a 200 or, for a range, a 206.
    if (reply.status != 200)
        response.status = reply.status;
    if (reply.bytesPerSecond > 0 || reply.traffic || !reply.ranges || reply.breaksAfter >= 0)
        return writePaced(reply, response, stopping);
    response.set_content(reply.body.constData(), size_t(reply.body.size()), reply.contentType.toStdString());
}

} // namespace

Server::Server()
{
    std::signal(SIGPIPE, SIG_IGN);
}

Server::~Server()
{
    stop();
}

bool Server::start(int port)
{
    stop();
    std::unique_ptr<httplib::Server> http;
    if (authority_)
        http = std::make_unique<httplib::SSLServer>(authority_->serverCertificate(), authority_->serverKey());
    else
        http = std::make_unique<httplib::Server>();
    if (!http->is_valid())
        return false;
    http->new_task_queue = [] { return new httplib::ThreadPool(threadCount); };
    // An idle connection would hold a thread, and keep `stop` waiting.
    http->set_keep_alive_max_count(1).set_keep_alive_timeout(2).set_tcp_nodelay(true);
    http->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        fcntl(socket, F_SETFD, FD_CLOEXEC);
    });
    const auto stopping = [this] {
        const auto guard = lock();
        return stopping_;
    };
    http->Get(".*", [this, stopping](const httplib::Request &raw, httplib::Response &response) {
        const Reply reply = respond(read(raw, nullptr));
        // The library answers a range by itself, as a server that cannot would not. Only a 200 is cut to a range: a
        // 206 has answered it already, and a redirect or an error goes out whole, as a web server sends them. So does
        // a file whose version is not the one that the range was asked of.
        if (!reply.ranges || reply.status != 200 ||
            (raw.has_header("If-Range") &&
             !isVersionOf(QString::fromStdString(raw.get_header_value("If-Range")), reply)))
            const_cast<httplib::Request &>(raw).ranges.clear();
        write(reply, response, stopping);
    });
    http->Post(".*", [this, stopping](const httplib::Request &raw, httplib::Response &response,
                                      const httplib::ContentReader &content) {
        write(respond(read(raw, &content)), response, stopping);
    });
    const int bound = port == 0                               ? http->bind_to_any_port("127.0.0.1")
                      : http->bind_to_port("127.0.0.1", port) ? port
                                                              : -1;
    if (bound < 0)
        return false;
    port_ = bound;
    stopping_ = false;
    http_ = std::move(http);
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running())
        std::this_thread::yield();
    return true;
}

void Server::stop()
{
    if (!http_)
        return;
    {
        const auto guard = lock();
        stopping_ = true;
        held_.clear();
    }
    released_.notify_all();
    http_->stop();
    listener_.join();
    http_.reset();
}

void Server::route(const QString &path, Handler handler)
{
    const auto guard = lock();
    routes_[path] = std::move(handler);
}

Server::Handler Server::handlerFor(const QString &path) const
{
    // Backwards, so that the longer of two keys that begin alike wins.
    for (auto entry = replacements_.end(); entry != replacements_.begin();) {
        if (path.contains((--entry).key()))
            return entry.value();
    }
    for (auto entry = routes_.end(); entry != routes_.begin();) {
        const QString &key = (--entry).key();
        if (path == key || (key.endsWith('/') && path.startsWith(key)))
            return entry.value();
    }
    return [](const Request &) { return Reply::html("<h1>Not found</h1>", 404); };
}

Reply Server::respond(const Request &request)
{
    auto guard = lock();
    requests_ << request;
    const Reply reply = handlerFor(request.path)(request);
    if (!stopping_ && std::ranges::any_of(holds_, [&](const QString &piece) { return request.path.contains(piece); })) {
        held_ << &request;
        released_.wait(guard, [&] { return !held_.contains(&request); });
    }
    return stopping_ ? Reply::broken() : reply;
}

QList<Request> Server::requests(const QString &pathPiece) const
{
    const auto guard = lock();
    QList<Request> found = requests_;
    found.removeIf([&](const Request &request) { return !request.path.contains(pathPiece); });
    return found;
}

Request Server::last(const QString &pathPiece) const
{
    const QList<Request> found = requests(pathPiece);
    return found.value(found.size() - 1);
}

void Server::forgetRequests()
{
    const auto guard = lock();
    requests_.clear();
}

void Server::replace(const QString &pathPiece, Reply reply)
{
    replace(pathPiece, Handler([reply = std::move(reply)](const Request &) { return reply; }));
}

void Server::replace(const QString &pathPiece, Handler handler)
{
    const auto guard = lock();
    replacements_[pathPiece] = std::move(handler);
}

void Server::restore(const QString &pathPiece)
{
    const auto guard = lock();
    replacements_.remove(pathPiece);
}

void Server::hold(const QString &pathPiece)
{
    const auto guard = lock();
    holds_ << pathPiece;
}

void Server::release(const QString &pathPiece)
{
    const auto guard = lock();
    holds_.removeAll(pathPiece);
    held_.removeIf([&](const Request *request) { return request->path.contains(pathPiece); });
    released_.notify_all();
}

void Server::releaseOne(const QString &pathPiece, int index)
{
    const auto guard = lock();
    held_.removeIf([&](const Request *request) { return request->path.contains(pathPiece) && index-- == 0; });
    released_.notify_all();
}

int Server::heldCount() const
{
    const auto guard = lock();
    return int(held_.size());
}

} // namespace sandbox

#include "Platform/XmppConnection.h"

#include "Platform/Log.h"

#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <stringprep.h>
#include <sys/socket.h>
#include <thread>

namespace {

constexpr int deepestNesting = 32;
/// The library reads 4 KiB a turn, and may hold the rest of a 16 KiB TLS record that the socket no longer shows.
constexpr int turnsPerRecord = 5;
/// After this many the window gets its turn; the socket then calls again.
constexpr int mostRecordsAtOnce = 4;

/// The library hands its socket to a callback that has no user data.
int lastSocket = -1;

/// A text that the profile forbids goes as it is, for the server to refuse.
QByteArray prepared(const QString &text, const char *profile)
{
    char *out = nullptr;
    if (stringprep_profile(text.toUtf8().constData(), &out, profile, Stringprep_profile_flags()) != STRINGPREP_OK)
        return text.toUtf8();
    const QByteArray result(out);
    std::free(out);
    return result;
}

XmlElement elementOf(xmpp_stanza_t *stanza, int depth = 0)
{
    XmlElement element{QString::fromUtf8(xmpp_stanza_get_name(stanza))};
    std::vector<const char *> pairs(2 * size_t(xmpp_stanza_get_attribute_count(stanza)));
    xmpp_stanza_get_attributes(stanza, pairs.data(), int(pairs.size()));
    for (size_t i = 0; i < pairs.size(); i += 2)
        element.attributes.append({QString::fromUtf8(pairs[i]), QString::fromUtf8(pairs[i + 1])});
    for (xmpp_stanza_t *child = xmpp_stanza_get_children(stanza); child; child = xmpp_stanza_get_next(child)) {
        if (xmpp_stanza_is_text(child))
            element.text += QString::fromUtf8(xmpp_stanza_get_text_ptr(child));
        else if (depth < deepestNesting)
            element.children.push_back(elementOf(child, depth + 1));
    }
    return element;
}

/// The library waits for a TLS handshake without limit, and the window with it. Unless the thread is dropped in time,
/// it cuts the line.
std::jthread watchHandshake(int socket)
{
    return std::jthread([socket](const std::stop_token &dropped) {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any().wait_for(lock, dropped, std::chrono::seconds(10), [] { return false; });
        if (!dropped.stop_requested())
            shutdown(socket, SHUT_RDWR);
    });
}

/// All that the socket has received so far, read or not.
quint64 bytesReceived(int socket)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size);
    return info.tcpi_bytes_received;
}

xmpp_ctx_t *newContext(const xmpp_log_t *log)
{
    [[maybe_unused]] static const bool initialised = [] {
        // The library writes to its socket without asking for the signal to be held back.
        std::signal(SIGPIPE, SIG_IGN);
        xmpp_initialize();
        return true;
    }();
    return xmpp_ctx_new(nullptr, log);
}

} // namespace

XmppConnection::XmppConnection(const QString &jid, const std::optional<QString> &password, const QString &address,
                               quint16 port, bool requiresTls, const std::function<void()> &socketReady)
    : context_(newContext(&log_)), connection_(xmpp_conn_new(context_)), requiresTls_(requiresTls)
{
    // STARTTLS is used wherever it is offered, and the certificate must name the JID's domain. Where TLS is required,
    // the library closes a stream that it cannot secure before it sends any mechanism, and after a failed handshake.
    xmpp_conn_set_flags(connection_, XMPP_CONN_FLAG_DISABLE_SM | (requiresTls ? XMPP_CONN_FLAG_MANDATORY_TLS : 0));
    const QByteArray bare =
        prepared(jid.section('@', 0, 0), "Nodeprep") + '@' + prepared(jid.section('@', 1), "Nameprep");
    xmpp_conn_set_jid(connection_, bare.constData());
    if (password)
        xmpp_conn_set_pass(connection_, prepared(*password, "SASLprep").constData());
    xmpp_conn_set_sockopt_callback(connection_, [](xmpp_conn_t *connection, void *socket) {
        lastSocket = *static_cast<int *>(socket);
        fcntl(lastSocket, F_SETFD, FD_CLOEXEC);
        // Stanzas are small and most wait for an answer. Nagle's algorithm would hold each one back until the one
        // before it is acknowledged, which the server may put off for a fifth of a second; the blank that follows
        // every stanza would hold the next.
        const int noDelay = 1;
        setsockopt(lastSocket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        return xmpp_sockopt_cb_keepalive(connection, socket);
    });
    const auto collect = [](xmpp_conn_t *, xmpp_stanza_t *stanza, void *self) {
        static_cast<XmppConnection *>(self)->inbox_.push_back(elementOf(stanza));
        return 1;
    };
    xmpp_handler_add(connection_, collect, nullptr, nullptr, nullptr, this);

    const auto start = password ? xmpp_connect_client : xmpp_connect_raw;
    if (start(connection_, address.toUtf8().constData(), port, didChange, this) != XMPP_EOK) {
        stage_ = Stage::Closed;
        return;
    }
    socket_ = lastSocket;
    for (QSocketNotifier *notifier : {&readable_, &writable_}) {
        notifier->setSocket(socket_);
        notifier->setEnabled(true);
        connect(notifier, &QSocketNotifier::activated, this, socketReady);
    }
}

XmppConnection::~XmppConnection()
{
    readable_.setEnabled(false);
    writable_.setEnabled(false);
    xmpp_conn_release(connection_);
    xmpp_ctx_free(context_);
}

bool XmppConnection::pump()
{
    if (stage_ == Stage::Closed)
        return false;
    if (!outbox_.isEmpty()) {
        xmpp_send_raw(connection_, outbox_.constData(), size_t(outbox_.size()));
        // The library does not count a half-written piece as queued; this blank behind it is counted.
        xmpp_send_raw(connection_, " ", 1);
        outbox_.clear();
    }
    if (!reachedServer_) {
        sockaddr_storage peer;
        socklen_t size = sizeof peer;
        reachedServer_ = getpeername(socket_, reinterpret_cast<sockaddr *>(&peer), &size) == 0;
        if (reachedServer_)
            stage_ = Stage::Connected;
        else if (!isReadable())
            return false;
    }
    const quint64 receivedBefore = bytesReceived(socket_);
    const bool waiting = isReadable();
    const std::jthread watch = stage_ == Stage::Authenticated ? std::jthread() : watchHandshake(socket_);
    for (int record = 0; record < mostRecordsAtOnce && (record == 0 || isReadable()); ++record) {
        for (int turn = 0; turn < turnsPerRecord && stage_ != Stage::Closed; ++turn)
            xmpp_run_once(context_, 0);
    }
    // The turns also read what arrives while they run, and the library does not count its own answers as queued.
    const bool heard = waiting || bytesReceived(socket_) != receivedBefore;
    // The last turn may have read part of a record, or queued an answer; a writable socket brings one more pump.
    const bool unfinished = heard || xmpp_conn_send_queue_len(connection_) > 0;
    readable_.setEnabled(stage_ != Stage::Closed);
    writable_.setEnabled(stage_ != Stage::Closed && unfinished);
    return heard;
}

void XmppConnection::close()
{
    if (stage_ == Stage::Authenticated) {
        write("</stream:stream>");
        pump();
    }
    stage_ = Stage::Closed;
    readable_.setEnabled(false);
    writable_.setEnabled(false);
}

bool XmppConnection::isReadable() const
{
    pollfd watched{socket_, POLLIN, 0};
    return stage_ != Stage::Closed && poll(&watched, 1, 0) > 0;
}

void XmppConnection::didChange(xmpp_conn_t *connection, xmpp_conn_event_t event, int error, xmpp_stream_error_t *cause,
                               void *self)
{
    auto &that = *static_cast<XmppConnection *>(self);
    if (event == XMPP_CONN_RAW_CONNECT) {
        xmpp_conn_open_stream_default(connection);
    } else if (event != XMPP_CONN_CONNECT) {
        that.stage_ = Stage::Closed;
        that.error_ = error;
        if (cause && cause->stanza)
            that.streamError_ = elementOf(cause->stanza);
    } else if (xmpp_conn_get_pass(connection)) {
        that.stage_ = Stage::Authenticated;
        that.log_.handler = nullptr;
    }
}

void XmppConnection::didLog(void *self, xmpp_log_level_t level, const char *, const char *line)
{
    // The trace is the one place where the library tells a refused password from a broken line. It also holds the
    // credentials, so it is never passed on. Closing here keeps the library from trying a weaker mechanism.
    auto &that = *static_cast<XmppConnection *>(self);
    const QByteArrayView text(line), received("RECV: ");
    if (text.startsWith("RECV: <failure") && std::strstr(line, XMPP_NS_SASL)) {
        that.refusal_ =
            XmlElement::parse(QString::fromUtf8(text.sliced(received.size()))).value_or(XmlElement{"failure"});
        that.stage_ = Stage::Closed;
    } else if (text.startsWith("RECV: <features")) {
        that.didReceiveFeatures(text.sliced(received.size()));
    } else if (level == XMPP_LEVEL_ERROR && !that.lacksTls_) {
        // The owner says in its own words why a stream without TLS ends.
        Log::write("Xmpp", QString::fromUtf8(text));
    }
}

void XmppConnection::didReceiveFeatures(QByteArrayView xml)
{
    if (!requiresTls_ || xmpp_conn_is_secured(connection_))
        return;
    const std::optional<XmlElement> features = XmlElement::parse(QString::fromUtf8(xml));
    lacksTls_ = !features || !features->child("starttls", XMPP_NS_TLS);
}

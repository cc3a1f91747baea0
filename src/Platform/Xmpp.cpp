/*
 * Keeps a client logged in to an XMPP server and passes stanzas between it and a delegate. A host
 * lookup yields addresses, which are tried in turn; the current connection then calls pump, which
 * reports progress and hands out stanzas. A connection that ends goes through didClose, which
 * tries the next address if the server was never reached, and otherwise plans a new lookup and
 * tells the delegate. Calling disconnect ends all this without a report.
 */
#include "Platform/Xmpp.h"

#include "Platform/Guarded.h"
#include "Platform/Log.h"
#include "Platform/MainQueue.h"
#include "Platform/XmppConnection.h"

#include <QHostInfo>
#include <QUrl>
#include <QUuid>

namespace {

constexpr int defaultPort = 5222;
constexpr int keepAliveMillis = 40'000;
constexpr int firstPauseMillis = 1000, mostDoublings = 6;
const QString pingNamespace = QStringLiteral("urn:xmpp:ping");

XmlElement answerTo(const XmlElement &request, bool accepted)
{
    XmlElement answer{"iq", {{"type", accepted ? "result" : "error"}, {"id", request.attribute("id").value_or("")}}};
    if (const auto from = request.attribute("from"))
        answer.setAttribute("to", *from);
    if (!accepted)
        answer.children.push_back(
            {"error", {{"type", "cancel"}}, {}, {{"service-unavailable", {{"xmlns", XMPP_NS_STANZAS_IETF}}}}});
    return answer;
}

} // namespace

void Xmpp::connect(const QString &jid, const QString &address, bool requiresTls)
{
    if (!isDisconnected())
        return;
    // The slashes make QUrl take the address as host and port: "example.org:5223" gives port 5223,
    // and "example.org" gives 5222.
    const QUrl place("//" + address);
    jid_ = jid;
    requiresTls_ = requiresTls;
    host_ = place.host();
    port_ = quint16(place.port(defaultPort));
    // A network that is not up yet is waited for as a lost one is.
    reconnects_ = true;
    lookUpHost();
}

void Xmpp::disconnect()
{
    reconnects_ = false;
    reconnect_.stop();
    lookingUp_.reset();
    dropConnection();
}

void Xmpp::send(XmlElement stanza)
{
    // Before login a stanza is dropped, not queued.
    if (!authenticated_)
        return;
    if (stanza.name == u"iq" && !stanza.attribute("id"))
        stanza.setAttribute("id", generateUUID());
    connection_->write(stanza.toString());
    // Several sends in a row share one posted pump. The flag is cleared before that pump, so a
    // send from within it posts another.
    if (!std::exchange(flushPosted_, true)) {
        MainQueue::post(guarded(this, [this] {
            flushPosted_ = false;
            pump();
        }));
    }
}

QString Xmpp::generateUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void Xmpp::lookUpHost()
{
    reconnect_.stop();
    if (const QHostAddress numeric(host_); !numeric.isNull()) {
        untried_ = {numeric};
        return tryNextAddress();
    }
    // This object stands for the lookup: once disconnect or a newer lookup destroys it, the
    // guarded pointer is null and a late answer is ignored.
    lookingUp_ = std::make_unique<QObject>();
    QHostInfo::lookupHost(host_, this, [this, wanted = QPointer(lookingUp_.get())](const QHostInfo &found) {
        if (!wanted)
            return;
        lookingUp_.reset();
        untried_ = found.addresses();
        tryNextAddress();
    });
}

void Xmpp::tryNextAddress()
{
    // Reached when the lookup found nothing and also when the last address has failed.
    if (untried_.isEmpty()) {
        Log::write("cannot connect " + jid_.section('@', 1));
        return didFail();
    }
    connection_ = new XmppConnection(jid_, delegate_.password(), untried_.takeFirst().toString(), port_, requiresTls_,
                                     [this] { pump(); });
    connection_->setParent(this);
    awaitingSign_ = true;
    keepAlive_.start(keepAliveMillis, [this] { keepAlive(); });
    if (connection_->stage() == XmppConnection::Stage::Closed)
        didClose();
}

void Xmpp::pump()
{
    using Stage = XmppConnection::Stage;
    // Comparing this with connection_ after each delegate call shows whether the connection was
    // dropped or replaced. The old object is freed by deleteLater, so the pointer can still be
    // used here.
    const XmppConnection *pumped = connection_;
    if (!pumped)
        return;
    if (connection_->pump())
        awaitingSign_ = false;

    // The delegate may disconnect at any of these steps.
    if (pumped->hasReachedServer() && !std::exchange(connected_, true))
        delegate_.xmppStreamDidConnect();
    if (pumped == connection_ && pumped->stage() == Stage::Authenticated && !std::exchange(authenticated_, true))
        delegate_.xmppStreamDidAuthenticate();
    // Stanzas taken before login are discarded, as are those left over once a delegate call
    // disconnects.
    for (const XmlElement &stanza : pumped == connection_ ? connection_->takeStanzas() : std::vector<XmlElement>()) {
        if (pumped == connection_ && authenticated_)
            dispatch(stanza);
    }
    if (pumped == connection_ && pumped->stage() == Stage::Closed)
        didClose();
}

void Xmpp::dispatch(const XmlElement &stanza)
{
    if (stanza.name == u"message") {
        delegate_.didReceiveMessage(stanza);
    } else if (stanza.name == u"iq") {
        const bool accepted = delegate_.didReceiveIQ(stanza) || stanza.child("ping", pingNamespace);
        // Only requests are answered; answering a result or an error could go back and forth
        // without end.
        if (const auto type = stanza.attribute("type"); type == u"get" || type == u"set")
            send(answerTo(stanza, accepted));
    }
}

void Xmpp::keepAlive()
{
    // After the computer has slept, the answer may be waiting unread.
    pump();
    if (!connection_)
        return;
    // Each tick sends a ping and the next one expects a sign since then, so a silent connection
    // ends after 40 to 80 seconds.
    if (std::exchange(awaitingSign_, true))
        return didClose();
    // Only a connection that has lasted shortens the pause again.
    if (authenticated_)
        failures_ = 0;
    send({"iq", {{"type", "get"}, {"to", jid_.section('@', 1)}}, {}, {{"ping", {{"xmlns", pingNamespace}}}}});
}

void Xmpp::didClose()
{
    // These are read first, because dropConnection clears the flags and lets go of the connection.
    const bool wasConnected = connected_;
    const auto refusal = connection_->refusal(), streamError = connection_->streamError();
    const int error = connection_->error();
    if (connection_->lacksTls())
        Log::write(jid_.section('@', 1) + " offers no TLS, so the client does not log in");
    dropConnection();
    if (!wasConnected)
        return tryNextAddress();

    if (refusal && !refusal->child("temporary-auth-failure"))
        reconnects_ = false;
    // The retry is planned before the delegate hears of the end, so a disconnect from there also
    // cancels it.
    didFail();
    if (streamError)
        delegate_.didReceiveError(*streamError);
    if (refusal)
        delegate_.didNotAuthenticate(*refusal);
    else
        delegate_.didDetectAccidentalDisconnect(error);
}

void Xmpp::didFail()
{
    // After a reset to 0 the pauses are 1, 2, 4 seconds and so on, up to 1000 << 6, which is 64
    // seconds.
    if (reconnects_)
        reconnect_.startOnce(firstPauseMillis << std::min(failures_++, mostDoublings), [this] { lookUpHost(); });
}

void Xmpp::dropConnection()
{
    connected_ = authenticated_ = false;
    keepAlive_.stop();
    if (XmppConnection *ended = std::exchange(connection_, nullptr)) {
        // The member is already null here, so a pump that closing sets off returns at once.
        ended->close();
        // This may be running inside a signal of its socket.
        ended->deleteLater();
    }
}

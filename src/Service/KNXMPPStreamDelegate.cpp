#include "Service/KNXMPPStreamDelegate.h"

#include "Common/Deployment.h"
#include "Common/Jid.h"
#include "Platform/Defaults.h"
#include "Platform/Log.h"
#include "Service/ChatStanzas.h"
#include "Service/KNMessageService.h"

namespace {

constexpr int retryMillis = 10'000;
constexpr int mostResends = 3;

QString flagText(bool flag)
{
    return flag ? "true" : "false";
}

} // namespace

void KNXMPPStreamDelegate::connect()
{
    if (!xmppStream_.isDisconnected())
        return;
    identityId_ = Defaults::textOrEmpty(UD_IDENTITY_ID);
    if (identityId_.isEmpty() || Defaults::textOrEmpty(UD_PASSWORD).isEmpty())
        return Log::write("identityId or passWord is empty");
    // A school served over https gives the password to a chat server only over TLS, as it does to its web host.
    const Deployment &deployment = Deployment::sharedInstance();
    xmppStream_.connect(identityId_ + '@' + IM_SERVER_HOST.text(), deployment.imAddress, deployment.servesHttps());
}

void KNXMPPStreamDelegate::disconnect()
{
    goOffline();
    xmppStream_.disconnect();
    cache_.clear();
}

void KNXMPPStreamDelegate::goOnline()
{
    timer_.start(retryMillis, [this] { retrySendTimer(); });
    xmppStream_.send({"presence"});
    bindPushToken();
}

void KNXMPPStreamDelegate::goOffline()
{
    timer_.stop();
    xmppStream_.send({"presence", {{"type", "unavailable"}}});
}

void KNXMPPStreamDelegate::bindPushToken()
{
    if (const auto token = Defaults::text(UD_DEVICE_TOKEN))
        logAndSend(ChatStanzas::bindPushToken(*token));
}

void KNXMPPStreamDelegate::unbindPushToken()
{
    xmppStream_.send(ChatStanzas::unbindPushToken());
}

void KNXMPPStreamDelegate::cleanBadge()
{
    xmppStream_.send(ChatStanzas::cleanBadge());
}

void KNXMPPStreamDelegate::sendMessage(const KNMessage &message)
{
    Log::write(flagText(xmppStream_.isAuthenticating()) + "++++" + flagText(isAuthenticated()));
    if (isAuthenticated()) {
        logAndSend(ChatStanzas::message(message, xmppStream_.jid()));
        cache_.insert(message.msgId, message);
        return;
    }
    finishSending(message.msgId, SEND_STATE_FAILED);
    if (onSendFailed)
        onSendFailed();
}

void KNXMPPStreamDelegate::retrySendTimer()
{
    for (KNMessage message : cache_.values()) {
        ++message.retryTimes;
        sendMessage(message);
        if (message.retryTimes >= mostResends)
            finishSending(message.msgId, SEND_STATE_FAILED);
    }
    Log::write("retrySendTimer execute");
}

void KNXMPPStreamDelegate::finishSending(const QString &msgId, const QString &state)
{
    cache_.remove(msgId);
    KNMessageService::sharedInstance().updateSuccessSend(msgId, state);
    if (ChatMessageDelegate *receiver = inbox.receiver())
        receiver->reloadTableCell(msgId);
}

void KNXMPPStreamDelegate::didReceiveMessage(const XmlElement &stanza)
{
    Log::write(stanza.toString());
    const auto type = stanza.attribute("type"), id = stanza.attribute("id");
    const bool known = type == XMPP_TYPE_CHAT || type == XMPP_TYPE_GROUPCHAT || type == XMPP_TYPE_HEADLINE;
    if (!known || !id || stanza.child("composing") || stanza.child("recvok") || !servesSelectedIdentity())
        return;
    if (stanza.child("sendok"))
        return finishSending(*id, SEND_STATE_OK);

    const auto sendReceipt = [this, receipt = ChatStanzas::receiptFor(stanza)] { logAndSend(receipt); };
    if (const auto message = KNMessage::initWithXmppMessage(stanza))
        inbox.receive(*message, sendReceipt);
    else if (isOwnDomain(stanza.attribute("from").value_or(QString())))
        sendReceipt();
}

bool KNXMPPStreamDelegate::didReceiveIQ(const XmlElement &stanza)
{
    const auto rooms = ChatStanzas::roomList(stanza, xmppStream_.jid());
    if (!rooms || !servesSelectedIdentity())
        return false;
    KNMutiChatGroupService::sharedInstance().saveGroups(*rooms);
    return true;
}

std::optional<QString> KNXMPPStreamDelegate::password()
{
    return Defaults::text(UD_ORIGIN_PASSWORD);
}

void KNXMPPStreamDelegate::xmppStreamDidConnect()
{
    Log::write("xmppStreamDidConnect true, identityId=" + identityId_ + ", will auth with password=***");
}

void KNXMPPStreamDelegate::xmppStreamDidAuthenticate()
{
    goOnline();
    Log::write("xmppStreamDidAuthenticate");
    if (onAuthenticated)
        onAuthenticated();
}

void KNXMPPStreamDelegate::didNotAuthenticate(const XmlElement &error)
{
    Log::write(error.toString());
}

void KNXMPPStreamDelegate::didReceiveError(const XmlElement &error)
{
    Log::write(error.toString());
}

void KNXMPPStreamDelegate::didDetectAccidentalDisconnect(int error)
{
    Log::write("networkflags:" + QString::number(error));
}

void KNXMPPStreamDelegate::logAndSend(const XmlElement &stanza)
{
    Log::write(stanza.toString());
    xmppStream_.send(stanza);
}

bool KNXMPPStreamDelegate::servesSelectedIdentity() const
{
    return identityId_ == KNBaseService::getDataOwner();
}

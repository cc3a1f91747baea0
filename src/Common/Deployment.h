#pragma once

#include "Platform/Root.h"

#include <QString>
#include <optional>

/// Which school the client talks to. The defaults point at the sandbox on loopback.
struct Deployment : Shared<Deployment> {
    /// These four may name their scheme, "https://host:port"; a bare "host:port" is spoken to over http.
    QString webHost = "127.0.0.1:18080";
    QString videoHost = "127.0.0.1:18080";
    QString orderHost = "127.0.0.1:18080";
    QString activityHost = "127.0.0.1:18080";
    /// The domain of every JID.
    QString imHost = "im.norved.test";
    /// Where the XMPP server listens, as host or host:port.
    QString imAddress = "127.0.0.1:15222";
    QString oauthClientSecret = "mobileVoucher";
    QString securitySignConstant = "norvedSignSalt";
    QString xmppNamespacePrefix = "com:norved";
    QString xmppPropertiesNamespace = "urn:norved:xmpp:properties";
    /// Stands for the token that registering with a push service would deliver; empty for none.
    QString deviceToken;
    /// "auto" prefers the system keyring; "file" never asks it.
    QString secretStore = "auto";
    /// The folder that stands for the device's photo library; empty for the user's Pictures.
    QString photoLibrary;
    /// Where the files that pages send are kept; empty for the user's download folder.
    QString downloadFolder;
    /// Further hosts, separated by commas, whose web pages are given the access token.
    QString tokenHosts;
    QString walletUrl;
    QString merchantId = "MERCHANT_ID";
    QString merchantPrivateKey = "MERCHANT_PRIVATE_KEY";

    /// Replaces the values that the INI file names. Gives one line that says what is wrong, and then changes nothing.
    [[nodiscard]] std::optional<QString> load(const QString &path);

    /// The scheme and the host of the addresses on a host setting: "https://host:port", or "http://" and a bare host.
    static QString origin(const QString &host);
    /// Whether `webHost` names https, in any letter case. Such a school then keeps its secrets to TLS everywhere.
    bool servesHttps() const { return origin(webHost).startsWith("https://"); }

    /// Has the log mask the values that are secret.
    void init() const;
};

/*
 * Reads key=value settings into a Deployment and turns its host settings into origins. load() goes
 * through the file line by line, finds the key in the table of settings, has that row's Kind judge
 * the value and stores it through a pointer to the field. All of this happens on a copy, which
 * replaces the object only after the last line. The secrets then go to the log for masking.
 */
#include "Common/Deployment.h"

#include "Platform/Files.h"
#include "Platform/Http.h"
#include "Platform/Log.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>

namespace {

// A value is judged in two steps: load() calls `flaw` only after `accepts` has said yes, so `flaw`
// may rely on the form. A Kind that leaves `flaw` out finds nothing more to say.
struct Kind {
    // Ends the sentence "key must be …" in load().
    const char *expected;
    bool (*accepts)(const QString &);
    /// What is still wrong with a value of the right form, said after the key; nothing when the value is sound.
    std::optional<QString> (*flaw)(const QString &) = [](const QString &) { return std::optional<QString>(); };
};

/// A host name or a bracketed IPv6 address, and perhaps a port of any length, which portFlaw then judges.
QRegularExpressionMatch matchHost(const QString &value)
{
    // The port's digits are the only captured group: "school.test:8080" captures "8080". An IPv6
    // address needs its brackets, so "[::1]:80" matches and "::1" does not.
    static const QRegularExpression form(R"(^(?:[A-Za-z0-9][A-Za-z0-9.-]*|\[[0-9A-Fa-f:]+\])(?::(\d+))?$)");
    return form.match(value);
}

bool isHost(const QString &value)
{
    return matchHost(value).hasMatch();
}

std::optional<QString> portFlaw(const QString &host)
{
    const QString port = matchHost(host).captured(1);
    const int number = port.toInt(); // 0 for a number too long for an int, which is out of range too
    // No port at all is fine, while "school.test:0" and "school.test:65536" are refused.
    if (port.isEmpty() || (number >= 1 && number <= 65535))
        return {};
    return ": port " + port + " is not between 1 and 65535";
}

QString withoutScheme(const QString &value)
{
    return Http::isWebAddress(value) ? value.section("://", 1) : value;
}

const Kind host{"a host or host:port", isHost, portFlaw};
const Kind hostWithScheme{"a host or host:port, after http:// or https:// if you like",
                          [](const QString &value) { return isHost(withoutScheme(value)); },
                          [](const QString &value) { return portFlaw(withoutScheme(value)); }};
// Refusing colons rules out a port, which isHost() alone would let through.
const Kind domain{"a domain name", [](const QString &value) { return isHost(value) && !value.contains(':'); }};
const Kind hostList{"hosts separated by commas",
                    [](const QString &value) {
                        // Empty pieces are skipped, so an empty list passes and "a.test, b.test,"
                        // counts as two hosts.
                        return std::ranges::all_of(value.split(',', Qt::SkipEmptyParts),
                                                   [](const QString &one) { return isHost(one.trimmed()); });
                    },
                    [](const QString &value) {
                        for (const QString &one : value.split(',', Qt::SkipEmptyParts))
                            if (auto flaw = portFlaw(one.trimmed()))
                                return flaw;
                        return std::optional<QString>();
                    }};
const Kind filled{"a text that is not empty", [](const QString &value) { return !value.isEmpty(); }};
const Kind anyText{"", [](const QString &) { return true; }};
// The token is stored as its digits alone, two to a byte, so a digit left over means a byte was cut.
const Kind hexDigits{
    "hexadecimal digits", [](const QString &value) { return !value.contains(QRegularExpression("[^0-9A-Fa-f<> ]")); },
    [](const QString &value) {
        // Brackets and spaces are not digits: "<0a1b 2c>" has 9 characters and 6 digits and
        // passes, while "<0a1>" has 3 digits and fails. An empty value has 0 and passes.
        const qsizetype digits = value.size() - value.count(' ') - value.count('<') - value.count('>');
        return digits % 2 ? std::optional<QString>(" has an odd number of hexadecimal digits") : std::nullopt;
    }};
const Kind storeName{"auto or file", [](const QString &value) { return value == u"auto" || value == u"file"; }};
const Kind webAddress{"an http or https address", [](const QString &value) {
                          // Empty is accepted, so the key may stand in the file without an
                          // address.
                          return value.isEmpty() || (Http::isWebAddress(value) && QUrl(value).isValid());
                      }};

struct Setting {
    const char *key;
    // A pointer to the member rather than to a value, so that load() can write to its copy.
    QString Deployment::*field;
    const Kind &kind;
};

// load() knows only the keys listed here, so a new field of Deployment cannot be set from the file
// until it has a row.
const Setting settings[] = {
    {"web_host", &Deployment::webHost, hostWithScheme},
    {"video_host", &Deployment::videoHost, hostWithScheme},
    {"order_host", &Deployment::orderHost, hostWithScheme},
    {"activity_host", &Deployment::activityHost, hostWithScheme},
    {"im_host", &Deployment::imHost, domain},
    {"im_address", &Deployment::imAddress, host},
    {"oauth_client_secret", &Deployment::oauthClientSecret, filled},
    {"security_sign_constant", &Deployment::securitySignConstant, filled},
    {"xmpp_namespace_prefix", &Deployment::xmppNamespacePrefix, filled},
    {"xmpp_properties_namespace", &Deployment::xmppPropertiesNamespace, filled},
    {"device_token", &Deployment::deviceToken, hexDigits},
    {"secret_store", &Deployment::secretStore, storeName},
    {"photo_library", &Deployment::photoLibrary, anyText},
    {"download_folder", &Deployment::downloadFolder, anyText},
    {"token_hosts", &Deployment::tokenHosts, hostList},
    {"wallet_url", &Deployment::walletUrl, webAddress},
    {"merchant_id", &Deployment::merchantId, filled},
    {"merchant_private_key", &Deployment::merchantPrivateKey, filled},
};

} // namespace

std::optional<QString> Deployment::load(const QString &path)
{
    const auto content = Files::read(path);
    if (!content)
        return path + ": cannot read the file";

    // Starts from the present values, so a key that the file leaves out keeps what it had.
    Deployment loaded = *this;
    QHash<QString, int> firstLineOf;
    int number = 0;
    for (const QString &raw : QString::fromUtf8(*content).split('\n')) {
        // Counted before lines are skipped, so that blank lines and comments count too and the
        // number matches the file.
        const QString place = path + ':' + QString::number(++number) + ": ";
        const QString line = raw.trimmed();
        // Section headings are passed over, so a key that stands in two sections counts as given
        // twice.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';') ||
            (line.startsWith('[') && line.endsWith(']')))
            continue;
        if (!line.contains('='))
            return place + "expected key=value";
        const QString key = line.section('=', 0, 0).trimmed();
        const QString value = line.section('=', 1).trimmed();
        const auto *setting = std::ranges::find_if(settings, [&](const Setting &known) { return key == known.key; });
        if (setting == std::end(settings))
            return place + "unknown key \"" + key + '"';
        // Lines count from 1, so the 0 that value() gives for a missing key means that it is new.
        if (const int first = firstLineOf.value(key))
            return place + key + " is given again, first on line " + QString::number(first);
        firstLineOf.insert(key, number);
        if (!setting->kind.accepts(value))
            return place + key + " must be " + setting->kind.expected;
        if (const auto flaw = setting->kind.flaw(value))
            return place + key + *flaw;
        loaded.*setting->field = value;
    }
    *this = loaded;
    // Comes after the assignment, so that the log is given the new values and not the old ones.
    init();
    return {};
}

QString Deployment::origin(const QString &host)
{
    if (!Http::isWebAddress(host))
        return "http://" + host;
    // The scheme is lowered because servesHttps() compares it exactly; the host keeps its letters
    // as written.
    return host.section("://", 0, 0).toLower() + "://" + host.section("://", 1);
}

void Deployment::init() const
{
    // Values still at their defaults are handed over as well, whether or not the file named them.
    for (const QString &secret : {oauthClientSecret, securitySignConstant, deviceToken, merchantPrivateKey})
        Log::addSecret(secret);
}

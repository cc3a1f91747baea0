#include "Controllers/AppController/WebRouting.h"

#include "Common/Text.h"
#include "Service/KNBaseService.h"
#include "Ui/UrlOpener.h"

namespace {

constexpr QLatin1String companionScheme{"pravek://"}, paymentPrefix{"norved://Pay_AcceptReq"};

QString escaped(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

WebRouting::Route WebRouting::routeOf(const QString &address)
{
    static const std::pair<Route, QStringList> routes[] = {
        {Route::Page, {"http://", "https://", "about:", "data:", "blob:"}},
        {Route::Companion, {companionScheme}},
        {Route::Desktop, {"tel:", "sms:", "mailto:"}},
        {Route::Video, {"zte://", "zterec://", "crearo://", "kn://", "qxhl://", "qxhlrec://"}},
        {Route::Bridge, {"js://"}},
        {Route::Payment, {paymentPrefix}},
    };
    for (const auto &[route, prefixes] : routes) {
        if (std::ranges::any_of(prefixes,
                                [&](const QString &prefix) { return address.startsWith(prefix, Qt::CaseInsensitive); }))
            return route;
    }
    return Route::Refused;
}

void WebRouting::openCompanion()
{
    if (const QString token = KNBaseService::accessToken(); !token.isEmpty())
        UrlOpener::openURL(companionScheme + token, companionScheme);
}

QString WebRouting::paymentAddress(const QString &address)
{
    return paymentPrefix + address.mid(paymentPrefix.size());
}

QString WebRouting::signedIn(const QString &address) const
{
    const QString token = KNBaseService::accessToken();
    if (token.isEmpty() || address.contains("access_token=") || !tokenHosts_.mayCarryToken(address))
        return address;
    const QString page = address == URL_ORDER_LIST.text()
                             ? withQueryItem(address, "idenId", escaped(KNBaseService::getDataOwner()))
                             : address;
    return withQueryItem(page, UD_ACCESS_TOKEN, escaped(token));
}

/*
 * Joins the origin of a host, a base path and the endpoint's own path, reading the deployment anew
 * on each call.
 */
#include "Common/Endpoints.h"

QString Endpoint::text() const
{
    const Deployment &deployment = Deployment::sharedInstance();
    // Indexed by Endpoint::Base, so the rows must keep its order.
    const std::pair<const QString &, const char *> places[] = {
        {deployment.webHost, "/norv-mobile/"},
        {deployment.webHost, "/norv-oa-mobile/"},
        {deployment.webHost, ""},
        {deployment.videoHost, ""},
        {deployment.orderHost, ""},
        {deployment.activityHost, ""},
    };
    const auto &[host, base] = places[this->base];
    return Deployment::origin(host) + base + path;
}

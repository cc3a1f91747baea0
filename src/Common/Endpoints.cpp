#include "Common/Endpoints.h"

QString Endpoint::text() const
{
    const Deployment &deployment = Deployment::sharedInstance();
    const QString prefixes[] = {deployment.webHost + "/norv-mobile/",
                                deployment.webHost + "/norv-oa-mobile/",
                                deployment.webHost,
                                deployment.videoHost,
                                deployment.orderHost,
                                deployment.activityHost};
    return "http://" + prefixes[base] + path;
}

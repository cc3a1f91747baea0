#include "Service/KNReportService.h"

#include "Common/Text.h"
#include "Platform/Device.h"

void KNReportService::uploadClientMsg(std::function<void(bool)> done)
{
    const Form form = {{"idenId", urlEncoded(getDataOwner())},
                       {"type", "2"},
                       {"imsi", ""},
                       {"models", urlEncoded(Device::model())},
                       {"sdk", ""},
                       {"firmware", urlEncoded(Device::systemVersion())},
                       {"appVersion", urlEncoded(Device::appVersion())},
                       {"ipaddr", ""},
                       {"remark", ""}};
    post(withQueryItem(URL_UPLOAD_CLIENT_MSG, UD_ACCESS_TOKEN, urlEncoded(accessToken())), form,
         [done = std::move(done)](const HttpReply &reply) { done(reply.ok()); });
}

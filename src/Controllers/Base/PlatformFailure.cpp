/*
 * Replaces a caller's failure text with the certificate message when the service layer reports
 * that the platform's certificate was refused.
 */
#include "Controllers/Base/PlatformFailure.h"

#include "Service/KNBaseService.h"

QString platformFailureMessage(const QString &otherwise)
{
    return KNBaseService::platformRefusedCertificate() ? certificateRefusedMessage : otherwise;
}

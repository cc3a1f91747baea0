#include "sandbox/ReservedPort.h"

#include <QtGlobal>
#include <netinet/in.h>
#include <unistd.h>

namespace sandbox {

ReservedPort::ReservedPort(int wanted) : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    auto *generic = reinterpret_cast<sockaddr *>(&address);
    socklen_t size = sizeof address;
    const auto bindTo = [&](int port) {
        address.sin_port = htons(quint16(port));
        return bind(socket_, generic, size) == 0;
    };
    if (!(bindTo(wanted) || bindTo(0)) || getsockname(socket_, generic, &size) != 0)
        qFatal("School: cannot reserve a port on loopback");
    number_ = ntohs(address.sin_port);
    // Only now, so that the port could not be one that another school has reserved.
    const int on = 1;
    setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

ReservedPort::~ReservedPort()
{
    close(socket_);
}

} // namespace sandbox

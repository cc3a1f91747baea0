#pragma once

namespace sandbox {

/// A loopback port that is bound and not listened on. It refuses connections, and the system hands it to nobody
/// else, yet a server that is told its number can listen there, stop and listen again.
class ReservedPort {
public:
    /// Any free one for 0, or when that one is in use.
    explicit ReservedPort(int wanted = 0);
    ~ReservedPort();
    ReservedPort(const ReservedPort &) = delete;
    ReservedPort &operator=(const ReservedPort &) = delete;

    int number() const { return number_; }

private:
    int socket_;
    int number_ = 0;
};

} // namespace sandbox

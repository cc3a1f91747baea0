#pragma once

#include <QtGlobal>

/// The memory that the decodes in flight share, whatever thread each runs on, so that many pictures at once cost no
/// more than one large one. A decode holds a `Share` of what it will allocate for as long as it decodes; one that would
/// take the decodes in flight past the bound waits its turn, first come first served, and one alone may take it all.
/// The main thread never waits: what it decodes is counted and goes at once. A thread holds one share at a time: one
/// that asked for a second while holding the first could wait for a decode that waits for it.
///
///     const DecodeBudget::Share share(cost);   // before the decoder allocates anything
///     return reader.read();
namespace DecodeBudget {

/// What the costliest picture that may be decoded takes, a 64 MP HEIC photo; a cost above it is refused before it
/// gets here.
constexpr qint64 bound = 720LL * 1024 * 1024;

class Share {
public:
    /// Waits until `cost` bytes fit into what the decodes in flight hold, and holds them.
    explicit Share(qint64 cost);
    ~Share();
    Share(const Share &) = delete;
    Share &operator=(const Share &) = delete;

private:
    qint64 cost_;
};

/// What the decodes in flight hold now.
qint64 held();

} // namespace DecodeBudget

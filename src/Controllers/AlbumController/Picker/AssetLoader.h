#pragma once

#include "Platform/Image.h"

#include <atomic>
#include <functional>
#include <memory>

/// Decodes one picture at a time off the main thread. A new request, or the loader's end, cancels the one before,
/// so that cells which have scrolled past cost nothing.
class AssetLoader {
public:
    ~AssetLoader() { cancel(); }

    void load(std::function<QImage()> read, std::function<void(const Image &)> done);
    /// The request under way never completes.
    void cancel();

private:
    std::shared_ptr<std::atomic_bool> wanted_;
};

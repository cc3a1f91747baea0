#pragma once

#include "sandbox/Reply.h"

namespace sandbox {

/// A web page in the school's one style, whose classes are card, row, muted, tag and photos. `body` is markup.
Reply page(const QString &title, const QString &body, int status = 200);

} // namespace sandbox

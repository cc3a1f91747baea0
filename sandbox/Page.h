#pragma once

#include "sandbox/Reply.h"

namespace sandbox {

/// A web page in the school's one style, whose classes are card, row, muted, tag and photos. `body` is markup.
Reply page(const QString &title, const QString &body, int status = 200);

/// Pieces of such a body. They take markup and escape nothing.
QString row(const QString &left, const QString &right, const QString &link = {});
QString muted(const QString &text);
QString tag(const QString &text);
QString card(const QString &content);

} // namespace sandbox

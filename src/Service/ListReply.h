#pragma once

#include "Platform/Http.h"

/// The items of a reply that should be a list, whose parsed body is `json`. An empty body and null mean no items; an
/// error object or any other text is a failure, as is a status other than 200.
inline std::optional<QList<Json>> listItems(const HttpReply &reply, const Json &json)
{
    const bool isList = json.isValid() ? json.isArray() || json.isNull() : reply.body.trimmed().isEmpty();
    return reply.ok() && isList ? std::optional(json.elements()) : std::nullopt;
}

/// The body for the console, or "null" when it is not JSON. A long list is not worth writing out afresh.
inline QString loggedBody(const HttpReply &reply, const Json &json)
{
    return json.isValid() ? reply.text() : QStringLiteral("null");
}

/// Whether there are items and none of them has an id under `key`. Such a list must not replace a stored one.
inline bool namesNothing(const QList<Json> &items, const char *key)
{
    return !items.isEmpty() && std::ranges::all_of(items, [&](const Json &item) { return item[key].text().isEmpty(); });
}

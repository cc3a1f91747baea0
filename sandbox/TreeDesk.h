#pragma once

#include "sandbox/School.h"

namespace sandbox {

/// The organisation trees of the person picker. Groups have ids below 1000, staff those of the school's people and
/// pupils those from 5001.
class TreeDesk : public Desk {
public:
    explicit TreeDesk(School &school);
};

} // namespace sandbox

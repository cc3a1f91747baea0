#pragma once

#include "Ui/Screen.h"

/// The one table of scenes and segues.
namespace Storyboard {

void load();
/// A new screen for the caller to show; null for an unknown identifier.
Screen *instantiate(const QString &identifier);

} // namespace Storyboard

#pragma once

#include "Common/PhotoFiles.h"

class Screen;

/// Getting one photo from the user: the choice between camera and library, the picking and the saving.
namespace PhotoSource {

/// `picked` gets the saved photo while `host` lives. It does not run for a cancelled pick, nor for one that could
/// not be saved. `tag` starts the console lines; without one, the saved photo's path is not logged.
void openActionSheet(Screen *host, const QString &tag, std::function<void(const PickedPhoto &)> picked);

} // namespace PhotoSource

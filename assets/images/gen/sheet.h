// Pages for looking at the pictures: a contact sheet per screen and a composite of a screen's layout.
#pragma once

#include <string>

#include "manifest.h"

namespace img {

// scenes/NAME.txt lists a screen's images, placed as the screen places them ("IMAGE at X Y ..."), and
// "sheet IMAGE ..." lines for images the screen shows later or only swaps in.
// Every image of the screen with its name and size, on one page. Throws on a bad scene file.
void writeSheet(const Manifest& m, const std::string& sceneFile, const std::string& out);
// The screen's objects drawn at their design points, in the file's order (stable by z).
void writeComposite(const Manifest& m, const std::string& sceneFile, const std::string& out);

}  // namespace img

// Drawings of the livingroom screens.
#include "looks.h"

namespace img {

void addLivingroomLooks(Looks& looks) { (void)looks; }

}  // namespace img

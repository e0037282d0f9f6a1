// Drawings of the front screens.
#include "looks.h"

namespace img {

void addFrontLooks(Looks& looks) { (void)looks; }

}  // namespace img

// Drawings of the fridge screens.
#include "looks.h"

namespace img {

void addFridgeLooks(Looks& looks) { (void)looks; }

}  // namespace img

// Drawings of the bathroom screens.
#include "looks.h"

namespace img {

void addBathroomLooks(Looks& looks) { (void)looks; }

}  // namespace img

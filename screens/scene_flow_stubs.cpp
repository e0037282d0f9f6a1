// Stand-ins for screens that are not built yet: each level opens a bare level screen. A screen's
// own file replaces its line here.
#include "screens/front/bare_level.h"
#include "screens/scene_flow.h"


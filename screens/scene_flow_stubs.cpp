// Stand-ins for screens that are not built yet: each level opens a bare level screen. A screen's
// own file replaces its line here.
#include "screens/front/bare_level.h"
#include "screens/scene_flow.h"

namespace {

// Named for the screen each one stands in for, so that traces tell them apart.
class Bare_Fridge_View : public Bare_Level {};

}  // namespace

std::unique_ptr<eng::Scene> fridgeScene() {
    return Bare_Level::createScene<Bare_Fridge_View>();
}

// The application base class's out-of-line destructor, so its vtable lives in one place.
#include "engine/application.h"

namespace eng {

Application::~Application() = default;

}  // namespace eng

// Keeps the application object the start hook created.
#include "platform/start_hook.h"

namespace platform {

namespace {
// Keeps one application and one copy of the options in function-local statics, made on first use.
// A pointer from application() is good until setApplication() or clearApplication() is next
// called.
std::unique_ptr<eng::Application>& slot() {
    static std::unique_ptr<eng::Application> app;
    return app;
}
}  // namespace

eng::Application* application() {
    return slot().get();
}
void setApplication(std::unique_ptr<eng::Application> app) {
    slot() = std::move(app);
}
void clearApplication() {
    slot().reset();
}

namespace {
std::optional<Options>& optionsSlot() {
    static std::optional<Options> options;
    return options;
}
}  // namespace

const Options* programOptions() {
    // Null until the options are first set.
    return optionsSlot() ? &*optionsSlot() : nullptr;
}
void setProgramOptions(const Options& options) {
    optionsSlot() = options;
}

}  // namespace platform

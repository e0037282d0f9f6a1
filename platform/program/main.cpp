// The tidyhome program: reads the command line and runs the game in a window or headless.
#include <iostream>

#include "platform/desktop_part.h"
#include "platform/headless/headless_runtime.h"
#include "platform/options.h"
#include "platform/recording.h"
#include "platform/start_hook.h"


int main(int argc, char** argv) {
    std::string error;
    auto options = platform::optionsWithRecording(argc, argv, error);
    if (!options) {
        std::cerr << "tidyhome: " << error << "\n" << platform::usage();
        return 2;
    }
    if (options->help) {
        std::cout << platform::usage() << "\n" << platform::whereThingsAre(*options);
        return 0;
    }
    if (options->version) {
        std::cout << "tidyhome " << platform::version() << "\n";
        return 0;
    }
    platform::setProgramOptions(*options);
    if (options->headless) {
        platform::ReplaySettings settings(*options);
        return platform::runHeadless(*options);
    }
    // The window's part is loaded only now, so a headless run never loads SDL.
    const platform::DesktopPart* desktop = platform::desktopPart(error);
    if (!desktop) {
        std::cerr << "tidyhome: " << error << "; run it with --headless\n";
        return 1;
    }
    return desktop->runDesktop(*options);
}

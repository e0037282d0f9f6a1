// The pack's last step: writes the list of every file in the pack with its size and checksum,
// which the runtimes check when they open the pack. Usage: asset_pack_list PACK_DIR
#include <cstdio>
#include <string>

#include "engine/assets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: asset_pack_list PACK_DIR\n");
        return 2;
    }
    if (const std::string problem = eng::writePackList(argv[1]); !problem.empty()) {
        std::fprintf(stderr, "asset_pack_list: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}

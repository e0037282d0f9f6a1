// The settings store at work, to be killed: from the state it finds in the file, it writes the
// next states of an 8-key Gray code one key at a time, saying "start N" before write N and
// "done N" after it. Usage: settings_writer FILE
#include <cstdio>
#include <string>

#include "engine/settings.h"

namespace {

constexpr int kKeys = 8;

std::string key(int bit) {
    return "Bit" + std::to_string(bit);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    eng::Settings s(argv[1], [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    unsigned gray = 0;
    for (int b = 0; b < kKeys; ++b) gray |= unsigned(s.getBool(key(b))) << b;
    unsigned n = 0;  // the Gray code's inverse: the step the file holds
    for (unsigned g = gray; g; g >>= 1) n ^= g;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    for (;;) {
        n = (n + 1) % (1u << kKeys);  // 255 and 0 differ in one key too
        const unsigned next = n ^ (n >> 1);
        const unsigned changed = next ^ gray;
        int bit = 0;
        while (!(changed >> bit & 1u)) ++bit;
        std::printf("start %u\n", n);
        s.setBool(key(bit), next >> bit & 1u);
        std::printf("done %u\n", n);
        gray = next;
    }
}

// Where the engine reports what it did, one event a line; the headless runtime writes it to a file.
#pragma once

#include <string_view>

namespace eng {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    // One event without its time stamp, e.g. "music play background4.mp3 loop".
    virtual void event(double time, std::string_view text) = 0;
};

}  // namespace eng

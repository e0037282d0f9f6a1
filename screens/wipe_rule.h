// What every level does to dirt rubbed by a tool: its opacity is what is left. A move takes a
// fixed step off while a minimum remains, and dirt down to the done mark counts as finished (the
// screen then sets it to 0). Steps and marks are per task.
#pragma once

#include "engine/node.h"

struct Wipe_Rule {
    int step = 3;   // opacity taken off per move
    int low = 5;    // dirt is rubbed only while its opacity is at least this
    int done = 10;  // and is finished once it is at most this

    bool workable(const eng::Node* dirt) const { return dirt->getOpacity() >= low; }
    // One move over workable dirt: the step off; answers whether it is finished now.
    bool rub(eng::Node* dirt) const {
        dirt->setOpacity(dirt->getOpacity() - step);
        return dirt->getOpacity() <= done;
    }
};

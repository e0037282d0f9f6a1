// The table of drawing routines ("looks") that manifest entries name, filled by one file per screen group.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "draw.h"
#include "manifest.h"

namespace img {

using LookFn = void (*)(Pic& pic, const Entry& entry);

class Looks {
public:
    // Every routine of every group.
    static const Looks& all();

    void add(const std::string& name, LookFn fn) { table_[name] = fn; }
    bool has(const std::string& name) const { return table_.count(name) != 0; }
    // Draws the entry at its size; throws DataError (with the manifest line) for an unknown look or a bad
    // parameter.
    std::unique_ptr<Pic> render(const Entry& entry) const;

private:
    std::map<std::string, LookFn> table_;
};

void addCommonLooks(Looks& looks);
void addFrontLooks(Looks& looks);
void addBathroomLooks(Looks& looks);
void addFridgeLooks(Looks& looks);
void addLivingroomLooks(Looks& looks);

}  // namespace img

// The size rules the pictures must meet so the screens work: each rule is one line of data naming images,
// where they stand and the relation their boxes must have.
#pragma once

#include <ostream>
#include <string>

#include "manifest.h"

namespace img {

struct RuleReport {
    int checked = 0;
    int failed = 0;
};

// Checks every rule of the file against the manifest's sizes; writes one line per failure (and, when
// verbose, per rule) to out. A malformed rule or an image missing from the manifest counts as a failure.
RuleReport checkRules(const Manifest& manifest, const std::string& rulesFile, std::ostream& out,
                      bool verbose = false);

}  // namespace img

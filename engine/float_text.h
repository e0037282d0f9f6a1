// Floats as the shortest decimal that reads back as the same float (0.5, 1, 0.6), and that decimal
// as a double; for traces and for times that must not creep. And decimals read back.
#pragma once

#include <charconv>
#include <string>

namespace eng {

std::string shortestText(float v);
// The double nearest to shortestText(v): 0.6f gives 0.6, not 0.60000002384.
double shortestDecimal(float v);
// std::from_chars for a double (no sign but '-', no spaces, no hex), also where the standard
// library has it only for integers.
std::from_chars_result readDouble(const char* first, const char* last, double& out);

}  // namespace eng

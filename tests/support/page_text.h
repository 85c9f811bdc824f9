#pragma once

#include "page/month_page.h"

#include <string>

namespace testing_support {

// The page as text, one line per frame, rule and text (with its place, font
// and colour), so that two pages compare with a readable difference.
std::string describe(const page::month_page& page);

} // namespace testing_support

// Printing a result record: "CLASS RxC: v1 v2 ..." in column-major order.
#pragma once

#include "ka/array.hpp"

#include <string>

namespace kahost {

std::string formatRecord(const kaArray_tag* a);

}  // namespace kahost

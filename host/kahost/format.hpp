// Printing a result record: "CLASS RxC: v1 v2 ..." for a scalar or a vector,
// "CLASS RxC: [v11 v12; v21 v22]" for a matrix, and page by page beyond.
#pragma once

#include "ka/array.hpp"

#include <string>

namespace kahost {

std::string formatRecord(const kaArray_tag* a);

}  // namespace kahost

// Commands: the attribute object, its transactions with their data items,
// and its response codes.
#pragma once

#include <span>

#include "standin/node.h"

namespace standin {

// The classes of this file.
std::span<const ClassInfo> CommandClasses();

}  // namespace standin

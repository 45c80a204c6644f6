// Menus, the edit display and the relations: their attribute objects, the
// menu entries, the edit-display items and the lists of both, the variable
// reference lists and the write-as-one items.
#pragma once

#include <span>

#include "standin/node.h"

namespace standin {

// The classes of this file.
std::span<const ClassInfo> MenuClasses();

}  // namespace standin

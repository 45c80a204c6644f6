// The module services: the component's own resources and file. With the COM
// core, the only code of the component that knows the operating system.
// (What keeps the module loaded is counted in the core: com/module_lock.h.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "com/ptr.h"

namespace palomet {

// One embedded resource of the module.
struct Resource {
  enum Kind : int { kIconGroup, kString, kVersion };
  Kind kind;
  int id;
  const void* data;
  std::size_t size;
};

// The resources the module carries.
std::span<const Resource> ModuleResources();

// Where LoadIconResource looks; a test may point it elsewhere (or at nothing)
// and restore it with the returned previous source. (On Windows the icons
// are the module's own resources, and this is not consulted.)
using ResourceSource = std::span<const Resource> (*)();
ResourceSource SetResourceSource(ResourceSource source);

// A new picture of an icon group of the component's own module.
HRESULT LoadIconResource(int id, IPictureDisp** picture);

// The full path of the component's own module file.
HRESULT ComponentFilePath(BSTR* path);

// The folder of the component's own module file, without a trailing separator.
HRESULT ComponentFolderPath(BSTR* path);

// The version block as the module carries it.
struct VersionBlock {
  std::uint16_t fileVersion[4];
  std::uint16_t productVersion[4];
  std::uint32_t flagsMask, flags, os, fileType, fileSubtype;
  struct Entry {
    const char16_t* key;
    const char16_t* value;
  };
  std::span<const Entry> strings;  // in the order the block holds them
};
const VersionBlock& ModuleVersion();

}  // namespace palomet
